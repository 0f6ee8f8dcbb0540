#ifndef GLUTWIN_INTERNAL_NAVIGATIONEVENTTABLE_H
#define GLUTWIN_INTERNAL_NAVIGATIONEVENTTABLE_H

#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/events/SoMouseButtonEvent.h>

// What Coin's examiner navigation machine is handed for our events. The
// machine was written for a binding whose right button is BUTTON2 (its
// context menu) and whose middle button is BUTTON3 (pan), the other way round
// from our translation; and it knows the left Shift and Control keys only.
namespace glutwin {

SoMouseButtonEvent::Button navigationButtonFor(SoMouseButtonEvent::Button button);
SoKeyboardEvent::Key navigationKeyFor(SoKeyboardEvent::Key key);

// The Shift and Control keys that freeglut reports through the special-key
// callback (its extension codes); false for any other code.
bool modifierKeyForSpecial(int glutKey, SoKeyboardEvent::Key& key);

}

#endif
