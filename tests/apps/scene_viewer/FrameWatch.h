#ifndef TESTS_APPS_SCENE_VIEWER_FRAMEWATCH_H
#define TESTS_APPS_SCENE_VIEWER_FRAMEWATCH_H

#include <string>

struct _XDisplay;

// Counts the frames that programs draw on a display, seen from outside
// through the X DAMAGE extension: Mesa's software rasteriser puts every
// swapped frame into its window with an image request, and the server reports
// each such drawing in any window as damage to the root window, whether the
// picture changed or not. Made before a program starts, it sees even its
// first frame. A menu that opens draws too. Owns its own X connection; owned
// by the test; one thread.
class FrameWatch {
public:
    // Throws std::runtime_error when the display cannot be opened or has no
    // DAMAGE extension.
    explicit FrameWatch(const std::string& display);
    ~FrameWatch();
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // The drawings reported since construction. A round trip to the server
    // first, so every drawing the server has done is counted.
    int frames();

private:
    _XDisplay* connection_;
    unsigned long damage_ = 0;
    int eventBase_ = 0;
    int frames_ = 0;
};

#endif
