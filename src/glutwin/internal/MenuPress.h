#ifndef GLUTWIN_INTERNAL_MENUPRESS_H
#define GLUTWIN_INTERNAL_MENUPRESS_H

namespace glutwin {

// Puts a press of GLUT's mouse button at x, y of the current window back at
// the head of Xlib's event queue, so that freeglut reads it next, as if the
// X server had sent it now: a press of a button with a menu attached opens
// that menu. For a press that reached the window's mouse callback only
// because the menu was attached after it was read. The pointer grab that
// the X server started with the real press goes on meanwhile, so opening the
// menu lets it go as it does for any press (see MenuPointer.h).
//
// Call it only from the window's mouse callback, when its GL context is
// current on its window. Does nothing when there is none.
void replayMenuPress(int button, int x, int y);

}

#endif
