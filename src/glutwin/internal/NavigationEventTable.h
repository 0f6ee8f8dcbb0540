#ifndef GLUTWIN_INTERNAL_NAVIGATIONEVENTTABLE_H
#define GLUTWIN_INTERNAL_NAVIGATIONEVENTTABLE_H

#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/events/SoMouseButtonEvent.h>

// What Coin's examiner navigation machine is handed for our events. The
// machine was written for a binding whose right button is BUTTON2 (its
// context menu) and whose middle button is BUTTON3 (pan), the other way round
// from our translation; and it knows the left Shift and Control keys only
// (the navigation reads both of each, as the left ones, and keeps them from
// the machine).
namespace glutwin {

SoMouseButtonEvent::Button navigationButtonFor(SoMouseButtonEvent::Button button);
SoKeyboardEvent::Key navigationKeyFor(SoKeyboardEvent::Key key);

// What a drag does, by the buttons held (those whose presses navigated) and
// the Shift and Control keys, as in Coin's Qt examiner viewer: left turns;
// middle, Shift+left or Control+left pans; Control+middle, Control+Shift+left
// or left and middle together zoom.
enum class NavigationDrag { none, turn, pan, zoom };
NavigationDrag navigationDragFor(bool left, bool middle, bool shift, bool control);

// The Shift and Control keys that freeglut reports through the special-key
// callback (its extension codes); false for any other code.
bool modifierKeyForSpecial(int glutKey, SoKeyboardEvent::Key& key);

}

#endif
