// The loop GlutMaster::mainLoop runs while a descriptor is watched: it
// sleeps, and wakes for everything that glutMainLoop wakes for in this
// library.

#include "GlutTestLoop.h"
#include "RecordingWindow.h"

#include <glutwin/GlutDescriptorWatch.h>
#include <glutwin/GlutMaster.h>

#include <GL/freeglut.h>
#include <e2e/TableRow.h>
#include <e2e/WindowManagerClose.h>
#include <gtest/gtest.h>

// After GoogleTest, which has a name that Xlib defines as a macro: None.
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

int rounds = 0;

}

// Takes the place of freeglut's for the test program, to count the loop's
// rounds.
extern "C" void glutMainLoopEvent(void)
{
    ++rounds;
    static const auto freeglut = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glutMainLoopEvent"));
    freeglut();
}

namespace {

constexpr int woken = 0;
constexpr unsigned char endingCode = 7;

// Ends the child, with status 0, on what the row arranges: the timer code 7,
// a third idle call, a fifth display (each display posts the next when
// asked to).
class EndingWindow : public RecordingWindow {
public:
    using RecordingWindow::RecordingWindow;

    void handleTimer(unsigned char code) override
    {
        RecordingWindow::handleTimer(code);
        if (code == endingCode) {
            std::_Exit(woken);
        }
    }
    void handleIdle() override
    {
        if (count("idle") == 2) {
            std::_Exit(woken);
        }
        RecordingWindow::handleIdle();
    }
    void handleDisplay() override
    {
        RecordingWindow::handleDisplay();
        if (count("display") == 5) {
            std::_Exit(woken);
        }
        if (drawOnAndOn) {
            postRedisplay();
        }
    }

    bool drawOnAndOn = false;
};

EndingWindow* window = nullptr;

unsigned long xWindow()
{
    glutSetWindow(window->id());
    return glXGetCurrentDrawable();
}

// The window manager's close, sent on the program's own connection and
// answered at once: Xlib has read it into its queue by the time XSync
// returns, and nothing is left on the connection to wake a poll().
void closeThroughTheOwnConnection(void*)
{
    Display* display = glXGetCurrentDisplay();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xWindow();
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XSync(display, False);
}

void endWoken(void*)
{
    std::_Exit(woken);
}

struct Wake : e2e::NamedRow {
    // Arranges, once the window has drawn, what should end the child while
    // the loop sleeps.
    void (*arrange)();
    int status;
};

const Wake wakes[] = {
    {{"a_window_timer"}, [] { window->setTimer(300, endingCode); }, woken},
    {{"a_service_timer"}, [] { GlutMaster::armServiceTimer(300, endWoken, nullptr); }, woken},
    {{"an_idle_window"}, [] { window->setIdle(true); }, woken},
    {{"a_redisplay_posted_while_drawing"},
     [] {
         window->drawOnAndOn = true;
         window->postRedisplay();
     },
     woken},
    // The last window's close ends the process with the status of the
    // last close.
    {{"an_x_event_from_another_client"},
     [] {
         std::thread([display = std::string(DisplayString(glXGetCurrentDisplay())), target = xWindow()] {
             // So that the close comes while the loop sleeps.
             std::this_thread::sleep_for(std::chrono::milliseconds(300));
             e2e::sendWindowManagerClose(display, target);
         }).detach();
     },
     1},
    {{"an_x_event_xlib_has_read_already"},
     [] { GlutMaster::armServiceTimer(300, closeThroughTheOwnConnection, nullptr); },
     1},
};

// Runs the loop with a window and a watch on a pipe that stays empty, and
// arranges the row's news once the window has drawn.
void runTheLoop(void (*arrange)())
{
    // Lost news leaves the loop asleep for ever.
    alarm(10);
    glutwin_test::initGlutOnce();
    EndingWindow endingWindow;
    window = &endingWindow;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::_Exit(3);
    }
    GlutDescriptorWatch watch(pipeEnds[0], [] {});
    if (!watch.isWatching() || !glutwin_test::pumpUntil([] { return window->count("display") > 0; })) {
        std::_Exit(3);
    }
    arrange();
    GlutMaster::mainLoop();
}

class WatchingLoopWakes : public testing::TestWithParam<Wake> {};

TEST_P(WatchingLoopWakes, ForWhatIsDue)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runTheLoop(GetParam().arrange), ::testing::ExitedWithCode(GetParam().status), "");
}

INSTANTIATE_TEST_SUITE_P(Table, WatchingLoopWakes, testing::ValuesIn(wakes), e2e::RowName());

int roundsAtStart = 0;

void endWithTheRoundsCounted(void*)
{
    std::_Exit(rounds - roundsAtStart < 10 ? 0 : 3);
}

// Half a second with nothing to do: a loop that sleeps goes round once or
// twice (its own first round, and this timer's), one that polls without
// sleeping thousands of times.
TEST(WatchingLoop, SleepsWhileNothingIsDue)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runTheLoop([] {
                    roundsAtStart = rounds;
                    GlutMaster::armServiceTimer(500, endWithTheRoundsCounted, nullptr);
                }),
                ::testing::ExitedWithCode(0), "");
}

}
