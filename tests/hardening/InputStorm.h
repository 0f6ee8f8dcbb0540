#ifndef TESTS_HARDENING_INPUTSTORM_H
#define TESTS_HARDENING_INPUTSTORM_H

#include <e2e/Geometry.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

struct _XDisplay;

// Random real input for one program's window, sent through the XTEST
// extension of its display (real input, as xdotool sends it without
// --window) in gestures: pointer motion with and without a button held,
// clicks and Shift-clicks of all nine buttons, drags across the window and
// out of it, keys and special keys with and without modifiers, and resizes
// of the window. It never sends Escape or "q", nor anything that GLUT would
// read as either (Ctrl+3 gives Escape's code).
//
// A right-button press opens the framework's pop-up menu, which then takes
// the pointer: after each right click the storm waits for the menu to open
// and closes it with a left click up and to the left of it, outside every
// entry, and waits for it to close, so that the rest of the storm reaches
// the program. A menu that does not open or close within a bound ends the
// storm with std::runtime_error, as does a display that cannot be opened or
// lacks XTEST.
//
// The same seed gives the same gestures. Owns its own X connection; the
// pointer and keyboard are the display's, so one storm per display at a time.
// Owned by the test; one thread.
class InputStorm {
public:
    InputStorm(const std::string& display, unsigned long window, unsigned seed);
    ~InputStorm();
    InputStorm(const InputStorm&) = delete;
    InputStorm& operator=(const InputStorm&) = delete;

    // Sends gestures until at least `events` more input events have gone
    // out (each press, release, motion and key event counts one), and waits
    // until the server has handled them.
    void send(int events);
    // One gesture of every kind, so that a warm-up has seen them all.
    void sendOneOfEach();
    // Gives the window the size it had when the storm began.
    void restoreSize();

    int eventsSent() const { return sent_; }
    int menusClosed() const { return menusClosed_; }
    int resizes() const { return resizes_; }

private:
    enum class Gesture { glide, click, shiftClick, menu, drag, key, specialKey, modifierAlone, resize };

    void gesture(Gesture kind);
    void glide(bool mayLeave);
    void click(int button, const std::vector<std::string>& modifiers);
    void menuClick(bool shift);
    void drag();
    void key(const std::string& keysym, const std::vector<std::string>& modifiers);
    void resize(int width, int height);

    void moveTo(e2e::Point windowPoint);
    void button(int button, bool down);
    void keyEvent(const std::string& keysym, bool down);
    bool menuVisible();
    void waitForMenu(bool visible);

    e2e::Point randomPoint(int margin);
    e2e::Point randomPointAround(int overhang);
    int uniform(int low, int high);
    template <typename T>
    const T& pick(const std::vector<T>& choices)
    {
        return choices[static_cast<std::size_t>(uniform(0, static_cast<int>(choices.size()) - 1))];
    }

    _XDisplay* connection_;
    unsigned long window_;
    e2e::Rect frame_;
    e2e::Rect startFrame_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::mt19937 random_;
    int sent_ = 0;
    int menusClosed_ = 0;
    int resizes_ = 0;
};

#endif
