#ifndef TESTS_SUPPORT_E2E_INPUT_H
#define TESTS_SUPPORT_E2E_INPUT_H

#include "Geometry.h"
#include "Wait.h"
#include "Window.h"

#include <string>
#include <vector>

namespace e2e {

// X button numbers as xdotool and X count them. Wheel up and down are 4 and 5;
// 6 to 9 are the horizontal wheel and the side buttons (GLUT gets 5 to 8).
constexpr int leftButton = 1;
constexpr int middleButton = 2;
constexpr int rightButton = 3;
constexpr int wheelUp = 4;
constexpr int wheelDown = 5;

// Real X input (XTEST, xdotool without --window) aimed at one window:
// coordinates are window-relative, from the window's top-left corner, and are
// turned into root coordinates with the window's geometry at the time of the
// call (clamped at 0: xdotool reads a negative number as an option). Keyboard
// focus follows the pointer on a display without a window manager, so keys
// reach the window under the pointer: move there first. `modifiers` are
// xdotool key names joined by '+', e.g. "shift", "ctrl", "alt", "ctrl+shift".
// Every call runs xdotool to its end and throws std::runtime_error if it fails.
// The pointer and keyboard belong to the whole display: one Input user per
// display at a time.
class Input {
public:
    explicit Input(const Window& window)
        : window_(window)
    {}

    void moveTo(Point p);
    void press(int button = leftButton);
    void release(int button = leftButton);
    // Moves to `p`, then presses and releases `button` with `modifiers` held.
    void click(Point p, int button = leftButton, const std::string& modifiers = "");
    // Presses at `from`, moves to `to` in `steps` equal steps with a short
    // pause after each (so GLUT sees every motion), releases at `to`.
    void drag(Point from, Point to, int button = leftButton, int steps = 10, const std::string& modifiers = "");
    // Moves without a button in `steps` paused steps: passive motion.
    void glide(Point from, Point to, int steps = 10);

    // A key by X keysym name, with xdotool's "+" for held modifiers:
    // "a", "shift+a", "0", "comma", "F1", "Left", "Return", "ctrl+j", "Escape".
    void key(const std::string& keysym);
    void keyDown(const std::string& keysym);
    void keyUp(const std::string& keysym);

    // Pause between the paced steps of drag and glide.
    void setStepPause(Milliseconds pause) { stepPause_ = pause; }

    // Any xdotool command line (without "xdotool"), for sequences the
    // operations above do not cover; must not use --window.
    void xdotool(const std::vector<std::string>& arguments);

    // Root coordinates of a window-relative point, clamped at 0.
    Point toRoot(Point p) const;

private:
    static void appendMove(std::vector<std::string>& command, const Rect& frame, Point p);
    void appendPath(std::vector<std::string>& command, const Rect& frame, Point from, Point to, int steps,
                    int first) const;

    Window window_;
    Milliseconds stepPause_{15};
};

} // namespace e2e

#endif
