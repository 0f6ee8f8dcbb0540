#ifndef TESTS_SUPPORT_E2E_WINDOW_H
#define TESTS_SUPPORT_E2E_WINDOW_H

#include "Geometry.h"
#include "Wait.h"

#include <string>
#include <utility>

namespace e2e {

class VirtualDisplay;
class Image;

// A top-level X window of a program under test, found by its exact title.
// A value: copying it copies the id. Geometry and pictures are read afresh on
// every call. Throws std::runtime_error when a tool fails.
class Window {
public:
    // Bounded poll on `xdotool search --onlyvisible --name '^title$'`; throws
    // when no such window is visible within `timeout`.
    static Window find(const VirtualDisplay& display, const std::string& title,
                       Milliseconds timeout = Milliseconds(15000));
    static Window find(const std::string& display, const std::string& title,
                       Milliseconds timeout = Milliseconds(15000));
    // True when a visible window with exactly this title exists now.
    static bool exists(const std::string& display, const std::string& title);

    Window(std::string display, unsigned long id)
        : display_(std::move(display))
        , id_(id)
    {}

    unsigned long id() const { return id_; }
    const std::string& display() const { return display_; }
    // Position on the root window and size (`xdotool getwindowgeometry --shell`).
    Rect geometry() const;
    // The window's picture now (`import -window ID -depth 8 ppm:-`).
    Image screenshot() const;

private:
    std::string display_;
    unsigned long id_;
};

} // namespace e2e

#endif
