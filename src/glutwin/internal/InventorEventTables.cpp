#include "glutwin/internal/InventorEventTables.h"

#include <GL/glut.h>

namespace glutwin {

bool inventorKeyForCharacter(unsigned char character, SoKeyboardEvent::Key& key)
{
    using K = SoKeyboardEvent;
    if (character >= 'a' && character <= 'z') {
        key = static_cast<K::Key>(K::A + (character - 'a'));
        return true;
    }
    // Capital letters give the same key as small ones.
    if (character >= 'A' && character <= 'Z') {
        key = static_cast<K::Key>(K::A + (character - 'A'));
        return true;
    }
    if (character >= '0' && character <= '9') {
        key = static_cast<K::Key>(K::NUMBER_0 + (character - '0'));
        return true;
    }
    switch (character) {
    // Only line feed is Return; carriage return (13) gives no event.
    case '\n': key = K::RETURN; return true;
    case ' ': key = K::SPACE; return true;
    // Parentheses, not square brackets, give the bracket keys.
    case '(': key = K::BRACKETLEFT; return true;
    case ')': key = K::BRACKETRIGHT; return true;
    case ',': key = K::COMMA; return true;
    case '-': key = K::MINUS; return true;
    case '.': key = K::PERIOD; return true;
    case '/': key = K::SLASH; return true;
    case ';': key = K::SEMICOLON; return true;
    case '=': key = K::EQUAL; return true;
    case '\\': key = K::BACKSLASH; return true;
    default: return false;
    }
}

bool inventorKeyForSpecial(int glutKey, SoKeyboardEvent::Key& key)
{
    using K = SoKeyboardEvent;
    if (glutKey >= GLUT_KEY_F1 && glutKey <= GLUT_KEY_F12) {
        key = static_cast<K::Key>(K::F1 + (glutKey - GLUT_KEY_F1));
        return true;
    }
    switch (glutKey) {
    case GLUT_KEY_LEFT: key = K::LEFT_ARROW; return true;
    case GLUT_KEY_UP: key = K::UP_ARROW; return true;
    case GLUT_KEY_RIGHT: key = K::RIGHT_ARROW; return true;
    case GLUT_KEY_DOWN: key = K::DOWN_ARROW; return true;
    case GLUT_KEY_PAGE_UP: key = K::PAGE_UP; return true;
    case GLUT_KEY_PAGE_DOWN: key = K::PAGE_DOWN; return true;
    case GLUT_KEY_HOME: key = K::HOME; return true;
    case GLUT_KEY_END: key = K::END; return true;
    case GLUT_KEY_INSERT: key = K::INSERT; return true;
    default: return false;
    }
}

bool inventorButtonForGlut(int glutButton, SoMouseButtonEvent::Button& button)
{
    using B = SoMouseButtonEvent;
    // freeglut reports the wheel as buttons 3 (up) and 4 (down), which are
    // Inventor's wheel buttons; further buttons (horizontal scrolling, side
    // buttons) have no Inventor event rather than acting as a left click.
    constexpr int wheelUp = 3;
    constexpr int wheelDown = 4;
    switch (glutButton) {
    case GLUT_MIDDLE_BUTTON: button = B::BUTTON2; return true;
    case GLUT_RIGHT_BUTTON: button = B::BUTTON3; return true;
    case wheelUp: button = B::BUTTON4; return true;
    case wheelDown: button = B::BUTTON5; return true;
    default:
        if (glutButton > wheelDown) {
            return false;
        }
        button = B::BUTTON1;
        return true;
    }
}

}
