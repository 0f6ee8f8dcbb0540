#ifndef TESTS_SUPPORT_E2E_WINDOWMANAGERCLOSE_H
#define TESTS_SUPPORT_E2E_WINDOWMANAGERCLOSE_H

#include <string>

namespace e2e {

// Asks the top-level window `window` on `display` to close as a window
// manager does when the user clicks its close button: a WM_DELETE_WINDOW
// client message of the WM_PROTOCOLS type, sent to the window itself (the
// display has no window manager). xdotool's windowclose destroys the window
// instead. Throws std::runtime_error when the display cannot be opened.
void sendWindowManagerClose(const std::string& display, unsigned long window);

} // namespace e2e

#endif
