#ifndef APPS_SCENE_VIEWER_UNMAPPEDWINDOWS_H
#define APPS_SCENE_VIEWER_UNMAPPEDWINDOWS_H

// While an UnmappedWindows lives, the windows that GLUT creates are never
// mapped: nothing appears on the screen, not even for a moment, and the
// window's GL context still draws into its back buffer. freeglut maps every
// window as glutCreateWindow makes it; the viewer program's own XMapWindow
// (NoWindowMapping.cpp) does nothing while windowsStayUnmapped() holds.
// Use it only from the thread that runs GLUT.
class UnmappedWindows {
public:
    UnmappedWindows();
    ~UnmappedWindows();

    UnmappedWindows(const UnmappedWindows&) = delete;
    UnmappedWindows& operator=(const UnmappedWindows&) = delete;
};

bool windowsStayUnmapped();

#endif
