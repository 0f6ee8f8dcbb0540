#ifndef GLUTWIN_INTERNAL_WINDOWDESTROYWATCH_H
#define GLUTWIN_INTERNAL_WINDOWDESTROYWATCH_H

#include <vector>

namespace glutwin {

// Notices the X windows of GLUT windows destroyed by another X client
// (XDestroyWindow, as `xdotool windowclose` does), which freeglut 3.4 lets
// pass: it ignores the DestroyNotify, draws nothing into a window it saw
// unmapped, and the process would run on without a window.
//
// The watch sees each DestroyNotify as Xlib reads it from the connection,
// before freeglut takes it from the queue, and from then on swallows the X
// errors that name the destroyed window (making its context current, or
// freeglut's own XDestroyWindow when the GLUT window goes), which would
// otherwise end the process in Xlib's default error handler. Every other X
// error goes on to the handler that was there before. Only the thread of
// GLUT's main loop may call these.

// Called from inside Xlib's reading of the connection, whatever call of the
// program's reads it: it may not call Xlib or GL, only remember the news and
// arm a GLUT timer.
using WindowDestroyNoticed = void (*)();

// Watches the X window of GLUT's current window, which must be the GLUT
// window glutId with its context current; the first call installs the watch
// on the display. noticed runs when it is destroyed by another client.
void watchCurrentWindow(int glutId, WindowDestroyNoticed noticed);
// Stops watching the X window of glutId: the program destroys it itself.
void forgetWindow(int glutId);
// The GLUT windows whose X windows were destroyed by another client since
// the last call; they are watched no longer.
std::vector<int> takeDestroyedWindows();

}

#endif
