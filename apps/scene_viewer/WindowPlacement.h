#ifndef APPS_SCENE_VIEWER_WINDOWPLACEMENT_H
#define APPS_SCENE_VIEWER_WINDOWPLACEMENT_H

// The size and the position on the screen with which the viewer's window
// opens.
struct WindowPlacement {
    int width;
    int height;
    int x;
    int y;
};

// Where the viewer's window opens unless -geometry says otherwise; its
// pictures (--output) take the size too.
constexpr WindowPlacement defaultWindowPlacement{640, 480, 100, 100};

// Initialises GLUT (through GlutMaster::init) with the command line, from
// which GLUT takes -geometry WxH+X+Y, and gives the placement GLUT took:
// whatever -geometry leaves out keeps `defaults`. freeglut takes a size that
// -geometry leaves out or that it cannot read as 0, which X refuses; such a
// width or height keeps the default too.
WindowPlacement initGlutWithPlacement(int argc, char** argv, const WindowPlacement& defaults);

#endif
