#ifndef TESTS_SUPPORT_E2E_WINDOWCREATIONWATCH_H
#define TESTS_SUPPORT_E2E_WINDOWCREATIONWATCH_H

#include <string>

struct _XDisplay;

namespace e2e {

// Counts the top-level windows that any client creates, and those it maps,
// on a display from the moment of construction on. Without a window manager every window that
// glutCreateWindow makes is a child of the root window, and the server tells
// a client that watches the root's substructure about each one, however
// briefly it lived: a program that exits before its window appears is told
// apart from one whose window came and went between two polls.
// Owns its own X connection; owned by the test; one thread.
class WindowCreationWatch {
public:
    // Throws std::runtime_error when the display cannot be opened.
    explicit WindowCreationWatch(const std::string& display);
    ~WindowCreationWatch();
    WindowCreationWatch(const WindowCreationWatch&) = delete;
    WindowCreationWatch& operator=(const WindowCreationWatch&) = delete;

    // Top-level windows created so far. A round trip to the server first, so
    // every window that the server created before this call is counted.
    int createdWindows();
    // Top-level windows mapped so far, counted the same way: a window that
    // was shown for a moment counts, however soon it went.
    int mappedWindows();

private:
    // Counts the events that the server has sent up to now.
    void readEvents();

    _XDisplay* connection_;
    int created_ = 0;
    int mapped_ = 0;
};

} // namespace e2e

#endif
