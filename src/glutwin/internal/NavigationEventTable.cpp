/*
 * Stateless mappings that put buttons, keys and drags into the terms the navigation works with; a
 * button or key without a mapping passes through unchanged, and an unknown special key gives
 * false.
 */
#include "glutwin/internal/NavigationEventTable.h"

#include <GL/freeglut.h>

namespace glutwin {

SoMouseButtonEvent::Button navigationButtonFor(SoMouseButtonEvent::Button button)
{
    using B = SoMouseButtonEvent;
    switch (button) {
    case B::BUTTON2: return B::BUTTON3;
    case B::BUTTON3: return B::BUTTON2;
    default: return button;
    }
}

SoKeyboardEvent::Key navigationKeyFor(SoKeyboardEvent::Key key)
{
    using K = SoKeyboardEvent;
    switch (key) {
    case K::RIGHT_SHIFT: return K::LEFT_SHIFT;
    case K::RIGHT_CONTROL: return K::LEFT_CONTROL;
    default: return key;
    }
}

NavigationDrag navigationDragFor(bool left, bool middle, bool shift, bool control)
{
    // Tested first, so that both buttons together zoom whatever keys are held.
    if (left && middle) {
        return NavigationDrag::zoom;
    }
    if (left) {
        // Both keys must be tested before either one, or Control+Shift+left would pan.
        if (shift && control) {
            return NavigationDrag::zoom;
        }
        return shift || control ? NavigationDrag::pan : NavigationDrag::turn;
    }
    if (middle) {
        // Shift makes no difference here: Shift+middle still pans.
        return control ? NavigationDrag::zoom : NavigationDrag::pan;
    }
    return NavigationDrag::none;
}

bool modifierKeyForSpecial(int glutKey, SoKeyboardEvent::Key& key)
{
    using K = SoKeyboardEvent;
    switch (glutKey) {
    case GLUT_KEY_SHIFT_L: key = K::LEFT_SHIFT; return true;
    case GLUT_KEY_SHIFT_R: key = K::RIGHT_SHIFT; return true;
    case GLUT_KEY_CTRL_L: key = K::LEFT_CONTROL; return true;
    case GLUT_KEY_CTRL_R: key = K::RIGHT_CONTROL; return true;
    // key keeps the caller's value here.
    default: return false;
    }
}

}
