#ifndef GLUTWIN_DRAWSTYLE_H
#define GLUTWIN_DRAWSTYLE_H

// How an examiner window draws its scene.
enum class DrawStyle {
    // As the scene says.
    asIs,
    // The edges that the nearer surfaces leave in view, in the scene's
    // colours; surfaces take the background's colour.
    hiddenLine,
    // As is, with every edge drawn over it in black.
    wireframeOverlay,
    // Every edge, lit as the surfaces would be.
    wireframe,
    // Every vertex.
    points,
    // The outline of each shape's bounding box, in its colour.
    boundingBox,
};

// How an examiner window draws its scene while the camera moves.
enum class MovingDrawStyle {
    asStill,
    // Until the camera has been still for a moment: keeps a heavy model
    // turning smoothly.
    boundingBox,
};

#endif
