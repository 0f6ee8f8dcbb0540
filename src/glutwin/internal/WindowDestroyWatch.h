#ifndef GLUTWIN_INTERNAL_WINDOWDESTROYWATCH_H
#define GLUTWIN_INTERNAL_WINDOWDESTROYWATCH_H

namespace glutwin {

// Closes the GLUT windows whose X windows another X client destroys
// (XDestroyWindow, as `xdotool windowclose` does), which freeglut 3.4 lets
// pass: it ignores the DestroyNotify, draws nothing into a window it saw
// unmapped, and the process would run on without a window.
//
// The watch sees each DestroyNotify as Xlib reads it from the connection,
// before freeglut takes it from the queue, inside whatever call of the
// program's reads it: there it calls nothing, neither GLUT nor Xlib, and only
// hands freeglut the event as the window manager's close of that window
// (WM_DELETE_WINDOW), which freeglut then handles in its own time as it
// handles that close: the window's close callback, then the GLUT window's
// destruction. From the DestroyNotify on, Xlib drops the X errors that name
// the destroyed window (making its context current, freeglut's own
// XDestroyWindow), which would otherwise end the process in Xlib's default
// error handler, before they reach any error handler; the process's error
// handler, whoever set it and when, sees every other error. Only the thread of
// GLUT's main loop may call these.

// Watches the X window of GLUT's current window, which must be the GLUT
// window glutId with its context current; the first call installs the watch
// on the display, or says in one line why it cannot.
void watchCurrentWindow(int glutId);
// Stops watching the X window of glutId: the program destroys it itself.
void forgetWindow(int glutId);

}

#endif
