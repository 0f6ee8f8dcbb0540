#ifndef APPS_SCENE_VIEWER_NURBSSHAPECOUNT_H
#define APPS_SCENE_VIEWER_NURBSSHAPECOUNT_H

// Coin counts a NURBS shape's primitives by tessellating it through GLU, in
// an offscreen GL context that it makes for that over an X display of its
// own: without a display the count crashes. From the first call on, every
// SoGetPrimitiveCountAction of the process counts a NURBS curve or surface
// (indexed or not) as one NURBS shape, with no triangles or lines, instead.
// Call after Inventor is initialised; one thread.
void countNurbsShapesUntessellated();

// The NURBS shapes that SoGetPrimitiveCountAction has met since the last
// call of this function, which starts the count again.
long nurbsShapesCountedSinceLast();

#endif
