#ifndef TESTS_APPS_SCENE_VIEWER_FRAMEWATCH_H
#define TESTS_APPS_SCENE_VIEWER_FRAMEWATCH_H

#include <string>

struct _XDisplay;

// Counts the frames that a program draws into one window, seen from outside
// through the X DAMAGE extension: Mesa's software rasteriser puts every
// swapped frame into the window with an image request, and the server
// reports each such drawing as damage, whether the picture changed or not.
// Owns its own X connection; owned by the test; one thread.
class FrameWatch {
public:
    // Throws std::runtime_error when the display cannot be opened or has no
    // DAMAGE extension.
    FrameWatch(const std::string& display, unsigned long window);
    ~FrameWatch();
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // The drawings reported since construction or the last call. A round trip
    // to the server first, so every drawing the server has done is counted.
    int framesSinceLastAsked();

private:
    _XDisplay* connection_;
    unsigned long damage_ = 0;
    int eventBase_ = 0;
};

#endif
