#ifndef GLUTWIN_INTERNAL_INVENTOREVENTTABLES_H
#define GLUTWIN_INTERNAL_INVENTOREVENTTABLES_H

#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/events/SoMouseButtonEvent.h>

// The translation of GLUT's key and button codes into Inventor's. Each gives
// false for a code that has no Inventor event.
namespace glutwin {

bool inventorKeyForCharacter(unsigned char character, SoKeyboardEvent::Key& key);
bool inventorKeyForSpecial(int glutKey, SoKeyboardEvent::Key& key);
bool inventorButtonForGlut(int glutButton, SoMouseButtonEvent::Button& button);

}

#endif
