#include "GlutTestLoop.h"
#include "RecordingWindow.h"
#include "ShownPixel.h"

#include <glutwin/GlutDescriptorWatch.h>
#include <glutwin/GlutMaster.h>

#include <GL/freeglut.h>
#include <e2e/TableRow.h>
#include <e2e/WindowManagerClose.h>
#include <gtest/gtest.h>

// After GoogleTest, which has a name that Xlib defines as a macro: None.
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// These definitions take the place of freeglut's for the test program: each
// records the call and then hands it on to freeglut, so a test sees which
// GLUT calls a window service really makes.
namespace {

int swapCalls = 0;
int postRedisplayCalls = 0;
// The callback of each glutIdleFunc call, in call order.
std::vector<void (*)()> idleFuncCalls;

template <typename Function>
Function freeglutsOwn(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}

extern "C" void glutSwapBuffers(void)
{
    ++swapCalls;
    static const auto freeglut = freeglutsOwn<void (*)()>("glutSwapBuffers");
    freeglut();
}

extern "C" void glutPostRedisplay(void)
{
    ++postRedisplayCalls;
    static const auto freeglut = freeglutsOwn<void (*)()>("glutPostRedisplay");
    freeglut();
}

extern "C" void glutIdleFunc(void (*callback)(void))
{
    idleFuncCalls.push_back(callback);
    static const auto freeglut = freeglutsOwn<void (*)(void (*)())>("glutIdleFunc");
    freeglut(callback);
}

namespace {

// While the test reads the X connection itself, as any library in the
// process may.
bool readingTheConnection = false;
int timersArmedWhileReading = 0;

}

extern "C" void glutTimerFunc(unsigned int msecs, void (*callback)(int), int value)
{
    timersArmedWhileReading += readingTheConnection ? 1 : 0;
    static const auto freeglut = freeglutsOwn<void (*)(unsigned int, void (*)(int), int)>("glutTimerFunc");
    freeglut(msecs, callback, value);
}

using glutwin_test::initGlutOnce;
using glutwin_test::keepRegistryOpen;
using glutwin_test::pumpFor;
using glutwin_test::pumpUntil;
using namespace std::chrono_literals;

namespace {

class Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        keepRegistryOpen();
    }
};

// A window whose handleDisplay clears to a colour of the test's choice.
class ClearingWindow : public RecordingWindow {
public:
    using RecordingWindow::RecordingWindow;
    void handleDisplay() override
    {
        RecordingWindow::handleDisplay();
        glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    std::array<unsigned char, 3> colour{255, 0, 0};
};

TEST_F(Window, DoubleBufferedWindowSwapsAfterEveryDisplay)
{
    ClearingWindow window(50);
    ASSERT_TRUE(window.isDoubleBuffered());
    ASSERT_TRUE(pumpUntil([&] { return window.count("postDisplay") > 0; }));
    glutSetWindow(window.id());
    const auto centre = [&] { return glutwin_test::shownPixel(window.currentWidth() / 2, window.currentHeight() / 2); };
    const std::array<unsigned char, 3> red{255, 0, 0};
    const std::array<unsigned char, 3> green{0, 255, 0};
    ASSERT_EQ(centre(), red);

    window.colour = green;
    window.handleDisplay();
    glFinish();
    EXPECT_EQ(centre(), red) << "drawing alone stays in the back buffer";
    GlutMaster::displayCallback();
    glFinish();
    EXPECT_EQ(centre(), green) << "the display callback's swap shows it";
}

TEST_F(Window, OnlyADoubleBufferedWindowSwapsAfterItsDisplay)
{
    const struct {
        const char* name;
        unsigned int displayMode;
        int swaps;
    } cases[] = {
        {"double-buffered", GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH, 1},
        {"single-buffered", GLUT_RGB | GLUT_DEPTH, 0},
    };
    for (const auto& row : cases) {
        RecordingWindow window(row.displayMode);
        EXPECT_EQ(window.isDoubleBuffered(), row.swaps == 1) << row.name;
        ASSERT_TRUE(pumpUntil([&] { return window.count("postDisplay") > 0; })) << row.name;
        glutSetWindow(window.id());
        swapCalls = 0;
        GlutMaster::displayCallback();
        EXPECT_EQ(window.count("postDisplay"), 2) << row.name;
        EXPECT_EQ(swapCalls, row.swaps) << row.name;
    }
}

TEST_F(Window, EscapeAndSmallQCloseTheWindowOtherKeysDoNot)
{
    const struct {
        unsigned char key;
        bool closes;
    } cases[] = {{27, true}, {'q', true}, {'Q', false}, {'x', false}, {13, false}};
    for (const auto& row : cases) {
        RecordingWindow window;
        glutSetWindow(window.id());
        GlutMaster::keyboardCallback(row.key, 0, 0);
        EXPECT_EQ(window.id() == -1, row.closes) << "key " << int(row.key);
        EXPECT_EQ(window.count("close"), row.closes ? 1 : 0) << "key " << int(row.key);
        window.close();
    }
}

TEST_F(Window, ReshapeStoresTheSizeSetsTheViewportAndPostsARedisplay)
{
    RecordingWindow window;
    ASSERT_TRUE(pumpUntil([&] { return window.count("display") > 0; }));
    window.calls.clear();
    glutSetWindow(window.id());
    GlutMaster::reshapeCallback(640, 480);
    EXPECT_EQ(window.currentWidth(), 640);
    EXPECT_EQ(window.currentHeight(), 480);
    ZylViewport& viewport = window.windowViewport();
    EXPECT_EQ(viewport.x(), 0);
    EXPECT_EQ(viewport.y(), 0);
    EXPECT_EQ(viewport.width(), 640);
    EXPECT_EQ(viewport.height(), 480);
    GLint applied[4];
    glGetIntegerv(GL_VIEWPORT, applied);
    EXPECT_EQ(applied[2], 640);
    EXPECT_EQ(applied[3], 480);
    EXPECT_TRUE(pumpUntil([&] { return window.count("display") > 0; })) << "a redisplay was posted";
}

// Notes the time of every tick.
class TimedTickWindow : public RecordingWindow {
public:
    void handleTick(unsigned char code) override
    {
        RecordingWindow::handleTick(code);
        tickTimes.push_back(std::chrono::steady_clock::now());
    }
    std::vector<std::chrono::steady_clock::time_point> tickTimes;
};

TEST_F(Window, TickPostsARedisplayEveryIntervalAndStoppingItLetsExactlyOneMoreTickArrive)
{
    TimedTickWindow window;
    // The first expose draws once; only the displays after it count.
    ASSERT_TRUE(pumpUntil([&] { return window.count("display") > 0; }));
    pumpFor(100ms);
    window.calls.clear();

    window.setTick(50);
    EXPECT_EQ(window.tick(), 50u);
    constexpr int ticks = 10;
    ASSERT_TRUE(pumpUntil([&] { return window.count("tick 255") >= ticks; }));
    EXPECT_GE(window.count("display"), ticks) << "each tick posts a redisplay";
    // GLUT fires a timer no earlier than its interval after it was armed, to
    // the millisecond, and each tick arms the next: no period is shorter
    // than 49 ms. A busy machine may run the event rounds late, so a period
    // may be longer; over ten ticks the mean still stays well below the 100
    // ms that a doubled interval would give.
    std::vector<double> periods;
    for (std::size_t i = 1; i < window.tickTimes.size(); ++i) {
        periods.push_back(
            std::chrono::duration<double, std::milli>(window.tickTimes[i] - window.tickTimes[i - 1]).count());
    }
    EXPECT_GE(*std::min_element(periods.begin(), periods.end()), 49.0);
    const double total = std::chrono::duration<double, std::milli>(window.tickTimes.back() - window.tickTimes.front())
                             .count();
    EXPECT_LT(total / static_cast<double>(periods.size()), 80.0);
    window.setTick(0);
    const int ticksBefore = window.count("tick 255");
    pumpFor(300ms);
    EXPECT_EQ(window.count("tick 255"), ticksBefore + 1);
}

TEST_F(Window, TwoTickCallsStartTwoChains)
{
    RecordingWindow window;
    window.setTick(50);
    window.setTick(50);
    ASSERT_TRUE(pumpUntil([&] { return window.count("tick 255") >= 4; }));
    window.setTick(0);
    const int ticksBefore = window.count("tick 255");
    pumpFor(300ms);
    EXPECT_EQ(window.count("tick 255"), ticksBefore + 2) << "each chain delivers its pending tick";
}

TEST_F(Window, TimerWithAnotherCodeReachesTimerAndTickButPostsNothing)
{
    RecordingWindow window;
    ASSERT_TRUE(pumpUntil([&] { return window.count("display") > 0; }));
    pumpFor(100ms);
    window.calls.clear();
    window.setTimer(100, 7);
    ASSERT_TRUE(pumpUntil([&] { return window.count("tick 7") > 0; }));
    pumpFor(100ms);
    const std::vector<std::string> expected{"timer 7", "tick 7"};
    EXPECT_EQ(window.calls, expected);
}

TEST_F(Window, IdleFlagCountsEachWindowOnceAndGlutIdleRunsWhileTheCountIsAboveZero)
{
    using Idle = void (*)();
    const Idle off = nullptr;
    const Idle on = GlutMaster::idleCallback;
    RecordingWindow window;
    RecordingWindow other;
    const struct {
        const char* step;
        std::function<void()> change;
        int count;
        std::vector<Idle> glutCalls;
    } steps[] = {
        {"first window on", [&] { window.setIdle(true); }, 1, {on}},
        {"first window on again", [&] { window.setIdle(true); }, 1, {}},
        {"second window on", [&] { other.setIdle(true); }, 2, {on}},
        {"first window off", [&] { window.setIdle(false); }, 1, {}},
        {"first window off again", [&] { window.setIdle(false); }, 1, {}},
        {"second window off", [&] { other.setIdle(false); }, 0, {off}},
    };
    for (const auto& row : steps) {
        idleFuncCalls.clear();
        row.change();
        EXPECT_EQ(GlutMaster::idleCount(), row.count) << row.step;
        EXPECT_EQ(idleFuncCalls, row.glutCalls) << row.step;
    }
    EXPECT_FALSE(window.idle());
    EXPECT_FALSE(other.idle());
}

TEST_F(Window, DefaultIdlePostsARedisplay)
{
    RecordingWindow window;
    ASSERT_TRUE(pumpUntil([&] { return window.count("display") > 0; }));
    pumpFor(100ms);
    window.calls.clear();
    window.setIdle(true);
    GlutMaster::idleCallback();
    EXPECT_TRUE(pumpUntil([&] { return window.count("display") > 0; }));
    window.setIdle(false);
}

TEST_F(Window, SecondCloseDoesNothingAndClosedWindowIgnoresServices)
{
    RecordingWindow window;
    window.close();
    window.close();
    EXPECT_EQ(window.count("close"), 1);
    EXPECT_EQ(window.id(), -1);
    postRedisplayCalls = 0;
    swapCalls = 0;
    window.postRedisplay();
    window.swapBuffers();
    EXPECT_EQ(postRedisplayCalls, 0);
    EXPECT_EQ(swapCalls, 0);
    window.setTimer(10, 7);
    window.setTick(10);
    EXPECT_EQ(window.tick(), 10u) << "the interval is stored although no timer is armed";
    window.setTick(0);
    pumpFor(100ms);
    EXPECT_EQ(window.count("timer"), 0);
}

TEST_F(Window, ClosedWindowCanBeOpenedAgainAndReceivesOpenAgain)
{
    RecordingWindow window;
    glutSetWindow(window.id());
    GlutMaster::displayCallback();
    window.close();
    window.open();
    ASSERT_NE(window.id(), -1);
    glutSetWindow(window.id());
    GlutMaster::displayCallback();
    EXPECT_EQ(window.count("open"), 2);
}

// Prints on close, so that the death test sees handleClose ran.
class AnnouncingWindow : public RecordingWindow {
public:
    void handleClose() override { std::fputs("closing\n", stderr); }
};

TEST(WindowClose, ClosingTheLastWindowRunsHandleCloseThenExitsWithStatusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            initGlutOnce();
            AnnouncingWindow window;
            window.close();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "^closing\n$");
}

// Says which window closes, and, still open, closes itself on the timer
// code 1.
class NamedClosingWindow : public RecordingWindow {
public:
    explicit NamedClosingWindow(const std::string& title)
        : RecordingWindow(50, title)
    {}
    void handleClose() override { std::fprintf(stderr, "closing %s\n", title.c_str()); }
    void handleTimer(unsigned char code) override
    {
        if (code == 1) {
            std::fprintf(stderr, "still open %s\n", title.c_str());
            close();
        }
    }
};

// The X window of a GLUT window: freeglut draws into it directly.
unsigned long xWindowOf(int glutWindow)
{
    glutSetWindow(glutWindow);
    return glXGetCurrentDrawable();
}

void destroyFromAnotherClient(unsigned long window)
{
    Display* other = XOpenDisplay(nullptr);
    XDestroyWindow(other, window);
    XSync(other, False);
    XCloseDisplay(other);
}

struct OutsideClose {
    const char* name;
    void (*close)(unsigned long window);
};

const OutsideClose outsideCloses[] = {
    {"window_manager",
     [](unsigned long window) { e2e::sendWindowManagerClose(DisplayString(glXGetCurrentDisplay()), window); }},
    {"another_client_destroys_the_window", destroyFromAnotherClient},
};

struct OutsideCloseCase : e2e::NamedRow {
    OutsideClose way;
    bool secondWindow;
    // A descriptor is watched, so that the library's own main loop runs in
    // place of glutMainLoop.
    bool watching;
};

std::vector<OutsideCloseCase> outsideCloseCases()
{
    std::vector<OutsideCloseCase> cases;
    for (const OutsideClose& way : outsideCloses) {
        for (const bool watching : {false, true}) {
            const std::string loop = watching ? "_while_watching" : "";
            cases.push_back({{way.name + loop}, way, false, watching});
            cases.push_back({{std::string(way.name) + "_of_two" + loop}, way, true, watching});
        }
    }
    return cases;
}

class WindowOutsideClose : public testing::TestWithParam<OutsideCloseCase> {};

// A close from outside runs the window's own close: handleClose, then the
// last close's status; a second window lives on meanwhile (freeglut would
// end the process on the window manager's close, and Xlib on the errors
// about a window another client destroyed), until it closes itself.
TEST_P(WindowOutsideClose, RunsTheWindowsCloseAndSparesTheOtherWindow)
{
    const OutsideCloseCase& row = GetParam();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A close that goes unnoticed leaves the loop running for ever.
            alarm(20);
            initGlutOnce();
            NamedClosingWindow first("first");
            std::unique_ptr<NamedClosingWindow> second;
            if (row.secondWindow) {
                second.reset(new NamedClosingWindow("second"));
                second->setTimer(1000, 1);
            }
            int pipeEnds[2];
            std::unique_ptr<GlutDescriptorWatch> watch;
            if (row.watching) {
                if (pipe(pipeEnds) != 0) {
                    std::exit(3);
                }
                watch.reset(new GlutDescriptorWatch(pipeEnds[0], [] {}));
                if (!watch->isWatching()) {
                    std::exit(3);
                }
            }
            row.way.close(xWindowOf(first.id()));
            GlutMaster::mainLoop();
        },
        ::testing::ExitedWithCode(1),
        row.secondWindow ? "^closing first\nstill open second\nclosing second\n$" : "^closing first\n$");
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowOutsideClose, testing::ValuesIn(outsideCloseCases()), e2e::RowName());

// Xlib reads the news of the destruction in whatever call of the process
// reads the connection, here the test's own XSync, where GLUT is not to be
// called; the close comes later, in GLUT's main loop.
TEST(WindowDestroyedByAnotherClient, AnyReadOfTheConnectionCallsNoGlutAndTheLoopClosesTheWindow)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(20);
            initGlutOnce();
            NamedClosingWindow first("first");
            NamedClosingWindow second("second");
            destroyFromAnotherClient(xWindowOf(first.id()));
            readingTheConnection = true;
            XSync(glXGetCurrentDisplay(), False);
            readingTheConnection = false;
            std::fprintf(stderr, "timers armed while Xlib read: %d\n", timersArmedWhileReading);
            second.setTimer(1000, 1);
            GlutMaster::mainLoop();
        },
        ::testing::ExitedWithCode(1),
        "^timers armed while Xlib read: 0\nclosing first\nstill open second\nclosing second\n$");
}

// The resources named by the errors that reach the program's own X error
// handler.
std::vector<unsigned long> handledErrors;
unsigned long destroyedWindow = 0;

int noteError(Display*, XErrorEvent* error)
{
    handledErrors.push_back(error->resourceid);
    return 0;
}

// An identifier in the range the X server hands out that no client holds:
// unmapping it is the program's own error.
constexpr unsigned long noSuchWindow = 0x1FFFFFFF;

void provokeAnErrorAndCount(void*)
{
    Display* display = glXGetCurrentDisplay();
    XUnmapWindow(display, noSuchWindow);
    XSync(display, False);
    std::fprintf(stderr, "theirs %ld, the destroyed window's %ld\n",
                 std::count(handledErrors.begin(), handledErrors.end(), noSuchWindow),
                 std::count(handledErrors.begin(), handledErrors.end(), destroyedWindow));
}

struct ErrorHandlerCase : e2e::NamedRow {
    bool setBeforeTheFirstWindow;
};

class WindowErrorHandler : public testing::TestWithParam<ErrorHandlerCase> {};

// Xlib has one error handler for the process, which the program (or any
// library) may set at any time: one set before the first window, or after
// it, sees the errors of its own, and none about a window another client
// destroyed, whose close still runs.
TEST_P(WindowErrorHandler, SeesItsOwnErrorsAndNoneOfTheDestroyedWindow)
{
    const ErrorHandlerCase& row = GetParam();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(20);
            if (row.setBeforeTheFirstWindow) {
                XSetErrorHandler(noteError);
            }
            initGlutOnce();
            NamedClosingWindow first("first");
            NamedClosingWindow second("second");
            if (!row.setBeforeTheFirstWindow) {
                XSetErrorHandler(noteError);
            }
            destroyedWindow = xWindowOf(first.id());
            destroyFromAnotherClient(destroyedWindow);
            GlutMaster::armServiceTimer(800, provokeAnErrorAndCount, nullptr);
            second.setTimer(1000, 1);
            GlutMaster::mainLoop();
        },
        ::testing::ExitedWithCode(1),
        "^closing first\ntheirs 1, the destroyed window's 0\nstill open second\nclosing second\n$");
}

INSTANTIATE_TEST_SUITE_P(Orders, WindowErrorHandler,
                         testing::Values(ErrorHandlerCase{{"set_before_the_first_window"}, true},
                                         ErrorHandlerCase{{"set_after_the_first_window"}, false}),
                         e2e::RowName());

TEST(WindowMenu, MenuWithoutGlutMenuIsTornDownWithoutAnyGlutCall)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // GLUT is not initialised in this child: any GLUT call would end it with
    // freeglut's complaint about a missing glutInit.
    EXPECT_EXIT(
        {
            {
                GlutMenu menu(GLUT_LEFT_BUTTON);
                menu.submenus.emplace_back(new GlutMenu(GLUT_RIGHT_BUTTON));
                menu.submenus.emplace_back();
                menu.clear();
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^$");
}

}
