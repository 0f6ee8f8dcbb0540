#ifndef GLUTWIN_INTERNAL_FRAMEPACING_H
#define GLUTWIN_INTERNAL_FRAMEPACING_H

#include <Inventor/SbTime.h>

#include <functional>

namespace glutwin {

// Keeps one window's frames under 60 a second: a frame asked for sooner than
// the frame interval after the last one is held back on a timer, and dropped
// when another frame (an expose, a reshape) has shown the change meanwhile.
// Coin's delay-queue timeout alone let animations run at 63.
class FramePacing {
public:
    // Asks for the window's frames with postRedisplay.
    explicit FramePacing(std::function<void()> postRedisplay);
    ~FramePacing();

    FramePacing(const FramePacing&) = delete;
    FramePacing& operator=(const FramePacing&) = delete;

    // Something asks for a frame: a redraw sensor, a move of the camera.
    void requestFrame();
    // The window begins to draw a frame.
    void frameStarted();
    // The window has closed: the timer of a held-back frame is dropped.
    void stop();

private:
    static void heldFrameDue(void* pacing);

    std::function<void()> postRedisplay;
    SbTime lastFrame;
    bool timerArmed = false;
    // A frame was asked for and none has been drawn since.
    bool frameWanted = false;
};

}

#endif
