#ifndef GLUTWIN_INTERNAL_MENUPOINTER_H
#define GLUTWIN_INTERNAL_MENUPOINTER_H

namespace glutwin {

// Lets the pointer go from the grab that the X server started with the
// button press opening a menu, so that the pointer's motion and the button's
// release reach the window under it: over the menu, the menu's own window.
//
// While the grab lasts they reach the window that was pressed in, with
// coordinates from that window's corner, and freeglut 3.4 measures such a
// release from the menu's corner on the screen: the release lands as far up
// and to the left as the window lies from the screen's corner, on another
// entry or outside the menu (where it picks nothing). The motion it measures
// from the screen, so the highlight is right all the same. Over the menu's
// own window both are measured from the menu's corner.
//
// Call it only while freeglut opens a menu (its menu status callback), when a
// GL context is current on the display. Does nothing when there is none.
void releasePointerForMenu();

}

#endif
