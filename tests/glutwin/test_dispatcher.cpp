/*
 * Calls GlutMaster's static callbacks directly, in place of GLUT, and compares what reaches the
 * RecordingWindow objects through their logs of calls. Definitions of SoDB::init and of two
 * freeglut registration functions stand in front of the libraries' own, record into globals and
 * forward the call. Those globals and GlutMaster's registry and idle count outlive a single test,
 * so tests clear or compare against the former and turn idle flags off again. Cases that end the
 * process or enter the main loop run in death-test children, where the exit status carries the
 * result.
 */
#include "GlutTestLoop.h"
#include "RecordingWindow.h"

#include <glutwin/GlutMaster.h>

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <Inventor/SoDB.h>

#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <vector>

// This definition takes the place of Coin's SoDB::init for the test program:
// it counts the calls and hands each on to Coin. Coin's own init returns at
// once when it has run before, so only the count shows a second one.
static int inventorInits = 0;

// Calls bind here because the dynamic linker finds the program's definition before the one in a
// shared library.
void SoDB::init()
{
    ++inventorInits;
    // dlsym knows only linker names, hence the mangled one. RTLD_NEXT searches past this program;
    // calling SoDB::init by name here would recurse without end.
    static const auto coin = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "_ZN4SoDB4initEv"));
    coin();
}

// These take the place of freeglut's release registrations: each notes the
// GLUT window it was installed for, then hands the call on.
static std::vector<int> keyboardUpInstalls;
static std::vector<int> specialUpInstalls;

// C linkage gives this the same symbol name as freeglut's function; with C++ linkage it would be a
// separate function that the framework never calls.
extern "C" void glutKeyboardUpFunc(void (*callback)(unsigned char, int, int))
{
    // GLUT attaches a callback to the current window, so the current window at this moment is the
    // one the installation is for.
    keyboardUpInstalls.push_back(glutGetWindow());
    static const auto freeglut = reinterpret_cast<void (*)(void (*)(unsigned char, int, int))>(
        dlsym(RTLD_NEXT, "glutKeyboardUpFunc"));
    freeglut(callback);
}

extern "C" void glutSpecialUpFunc(void (*callback)(int, int, int))
{
    specialUpInstalls.push_back(glutGetWindow());
    static const auto freeglut = reinterpret_cast<void (*)(void (*)(int, int, int))>(
        dlsym(RTLD_NEXT, "glutSpecialUpFunc"));
    freeglut(callback);
}

using glutwin_test::initGlutOnce;
using glutwin_test::keepRegistryOpen;

namespace {

class Dispatcher : public ::testing::Test {
protected:
    // The threadsafe style runs the test program afresh for each death test, so the child does not
    // go on with a forked copy of the parent's X connection. Tests of this fixture close their own
    // windows and expect to go on, whereas the LastWindow tests leave the fixture out because they
    // need the last close to end the process.
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        keepRegistryOpen();
    }
};

struct CallbackCase {
    const char* name;
    std::function<void()> invoke;
    // The log entry expected directly after "open".
    const char* firstCall;
};

TEST_F(Dispatcher, FirstPerWindowCallbackOfEveryKindDeliversOpenOnceBeforeItsOperation)
{
    // The expected strings hold numeric values: 'x' is 120, GLUT_KEY_F2 is 2, and
    // GLUT_MIDDLE_BUTTON and GLUT_UP are both 1, which gives "mouse 1 1 9 10". Display expects
    // "preDisplay", the first of the three steps it logs.
    const CallbackCase cases[] = {
        {"display", [] { GlutMaster::displayCallback(); }, "preDisplay"},
        {"keyboard", [] { GlutMaster::keyboardCallback('x', 3, 4); }, "keyboard 120 3 4"},
        {"special", [] { GlutMaster::specialCallback(GLUT_KEY_F2, 5, 6); }, "special 2 5 6"},
        {"motion", [] { GlutMaster::motionCallback(7, 8); }, "motion 7 8"},
        {"mouse", [] { GlutMaster::mouseCallback(GLUT_MIDDLE_BUTTON, GLUT_UP, 9, 10); }, "mouse 1 1 9 10"},
        {"passive motion", [] { GlutMaster::passiveMotionCallback(11, 12); }, "passive 11 12"},
        {"reshape", [] { GlutMaster::reshapeCallback(30, 40); }, "reshape 30 40"},
        {"visibility", [] { GlutMaster::visibilityCallback(GLUT_VISIBLE); }, "visibility 1"},
        {"key release", [] { GlutMaster::keyboardUpCallback('x', 13, 14); }, "keyboardUp 120 13 14"},
        {"special-key release", [] { GlutMaster::specialUpCallback(GLUT_KEY_F3, 15, 16); }, "specialUp 3 15 16"},
    };
    for (const auto& row : cases) {
        RecordingWindow window;
        // The callbacks carry no window argument, so the current GLUT window decides which object
        // receives them.
        glutSetWindow(window.id());
        row.invoke();
        // The second call shows that "open" is not delivered again.
        row.invoke();
        ASSERT_GE(window.calls.size(), 2u) << row.name;
        EXPECT_EQ(window.calls[0], "open") << row.name;
        EXPECT_EQ(window.calls[1], row.firstCall) << row.name;
        EXPECT_EQ(window.count("open"), 1) << row.name;
        window.close();
    }
}

TEST_F(Dispatcher, OnlyAWindowThatWatchesKeyReleasesGetsGlutsReleaseCallbacksAgainAfterEveryOpen)
{
    // The lists are shared by the whole process, so installations by earlier tests must go first.
    keyboardUpInstalls.clear();
    specialUpInstalls.clear();
    RecordingWindow plain;
    plain.close();
    plain.open();
    EXPECT_TRUE(keyboardUpInstalls.empty()) << "a window that never asks installs no release callback";
    EXPECT_TRUE(specialUpInstalls.empty());

    RecordingWindow watching;
    watching.watchKeyReleases();
    // Kept before the close, since re-opening gives the object another GLUT window and the old
    // identifier is then gone from it.
    const int firstId = watching.id();
    watching.close();
    watching.open();
    const std::vector<int> installed{firstId, watching.id()};
    EXPECT_EQ(keyboardUpInstalls, installed) << "installed for the window itself, and again when it is re-opened";
    EXPECT_EQ(specialUpInstalls, installed);
}

TEST_F(Dispatcher, DisplayRunsPreDisplayDisplayAndPostDisplayInOrder)
{
    RecordingWindow window;
    glutSetWindow(window.id());
    GlutMaster::displayCallback();
    const std::vector<std::string> expected{"open", "preDisplay", "display", "postDisplay"};
    EXPECT_EQ(window.calls, expected);
}

TEST_F(Dispatcher, IdleAndTimersNeverDeliverOpen)
{
    RecordingWindow window;
    window.setIdle(true);
    GlutMaster::idleCallback();
    // A timer value holds the code in its top 8 bits and the window identifier in the lower 24, so
    // this is code 7 for this window. It logs both "timer 7" and "tick 7", yet no "open".
    GlutMaster::timerCallback((7 << 24) | window.id());
    const std::vector<std::string> expected{"idle", "timer 7", "tick 7"};
    EXPECT_EQ(window.calls, expected);
    window.setIdle(false);
}

TEST_F(Dispatcher, TimerValueWithTickCodeIsDecodedUnsigned)
{
    RecordingWindow window;
    // A larger identifier would run into the bits of the code.
    ASSERT_LT(window.id(), 1 << 24);
    // Shifted as unsigned because 255 << 24 does not fit an int. With identifier 3 the value is
    // 0xFF000003, or -16777213 as an int; a signed shift back by 24 would yield -1 instead of 255.
    const int value = static_cast<int>((255u << 24) | static_cast<unsigned int>(window.id()));
    ASSERT_LT(value, 0) << "code 255 makes the value negative as an int";
    GlutMaster::timerCallback(value);
    EXPECT_EQ(window.count("timer 255"), 1);
    EXPECT_EQ(window.count("tick 255"), 1);
}

TEST_F(Dispatcher, TimerForAnUnknownWindowIsDropped)
{
    RecordingWindow window;
    RecordingWindow closed;
    // Read while the window is open; a closed window's id() is -1.
    const int closedId = closed.id();
    closed.close();
    // Entries from before this point must not count against the callbacks below.
    closed.calls.clear();
    GlutMaster::timerCallback((7 << 24) | closedId);
    // The highest identifier that 24 bits can hold.
    GlutMaster::timerCallback((7 << 24) | 0xFFFFFF);
    EXPECT_TRUE(closed.calls.empty());
    EXPECT_EQ(window.count("timer"), 0);
}

TEST_F(Dispatcher, CallbackForAnUnregisteredGlutWindowDoesNothing)
{
    RecordingWindow window;
    RecordingWindow closed;
    closed.close();
    closed.calls.clear();
    // A GLUT window created behind the framework's back has no window object.
    const int stranger = glutCreateWindow("stranger");
    glutSetWindow(stranger);
    GlutMaster::keyboardCallback('x', 1, 2);
    GlutMaster::displayCallback();
    EXPECT_TRUE(closed.calls.empty());
    EXPECT_TRUE(window.calls.empty());
    // No window object owns this one, so GLUT has to destroy it directly.
    glutDestroyWindow(stranger);
}

// Service timers are matched for withdrawal by their data pointer: both timers on `withdrawn` go
// with one call, while the one on `due` stays although it has the same callback.
TEST_F(Dispatcher, AServiceTimerReachesItsCallbackOnceUnlessWithdrawnAndNoWindowSeesIt)
{
    RecordingWindow window;
    std::vector<int> due;
    const auto note = [](void* data) { static_cast<std::vector<int>*>(data)->push_back(1); };
    GlutMaster::armServiceTimer(10, note, &due);
    std::vector<int> withdrawn;
    GlutMaster::armServiceTimer(10, note, &withdrawn);
    GlutMaster::armServiceTimer(20, note, &withdrawn);
    GlutMaster::withdrawServiceTimers(&withdrawn);
    ASSERT_TRUE(glutwin_test::pumpUntil([&] { return !due.empty(); }));
    // Waiting well past the 10 and 20 ms delays gives a withdrawn timer, or a second firing of the
    // first, the chance to show up.
    glutwin_test::pumpFor(std::chrono::milliseconds(60));
    EXPECT_EQ(due.size(), 1u);
    EXPECT_TRUE(withdrawn.empty());
    EXPECT_EQ(window.count("timer"), 0) << "the window's own timers are apart";
}

TEST_F(Dispatcher, UnregisteringAnUnknownIdentifierWhileWindowsRemainChangesNothing)
{
    RecordingWindow window;
    // An identifier no window here has. The process must go on, unlike in the LastWindow case
    // where the registry is empty.
    GlutMaster::unregisterWindow(window.id() + 1000);
    glutSetWindow(window.id());
    GlutMaster::keyboardCallback('x', 0, 0);
    EXPECT_EQ(window.count("keyboard"), 1);
}

// The exit(0) after the call is reached only if unregistering returns, so status 1 proves that the
// call itself ended the process. The pattern "^$" demands empty standard error.
TEST(LastWindow, UnregisteringTheLastWindowExitsWithStatusOneSilently)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            initGlutOnce();
            RecordingWindow window;
            GlutMaster::unregisterWindow(window.id());
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "^$");
}

// Even an identifier that was never registered ends the process when no window is left.
TEST(LastWindow, UnregisteringWithAnEmptyRegistryExitsWithStatusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            initGlutOnce();
            GlutMaster::unregisterWindow(12345);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "^$");
}

class LastCloseStatus : public ::testing::TestWithParam<int> {};

// The child ends with 99 of its own when the last close does not end it.
TEST_P(LastCloseStatus, TheLastCloseExitsWithTheStatusSetSilently)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Were the exit to come at the first of the two closes, the status would look the same;
    // ClosingOneOfTwoWindowsDoesNotExit covers that.
    EXPECT_EXIT(
        {
            initGlutOnce();
            RecordingWindow first;
            RecordingWindow second;
            GlutMaster::setLastCloseStatus(GetParam());
            GlutMaster::unregisterWindow(first.id());
            GlutMaster::unregisterWindow(second.id());
            std::exit(99);
        },
        ::testing::ExitedWithCode(GetParam()), "^$");
}

// 1 equals the status used when none is set; 0 and 7 show that the setting takes effect.
INSTANTIATE_TEST_SUITE_P(Statuses, LastCloseStatus, ::testing::Values(0, 1, 7));

TEST(LastCloseStatus, ClosingOneOfTwoWindowsDoesNotExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            initGlutOnce();
            RecordingWindow first;
            RecordingWindow second;
            GlutMaster::setLastCloseStatus(0);
            GlutMaster::unregisterWindow(first.id());
            std::exit(99);
        },
        ::testing::ExitedWithCode(99), "^$");
}

TEST_F(Dispatcher, IdleWithCountZeroCallsNoWindow)
{
    RecordingWindow window;
    // Holds only if earlier tests in the process turned their idle flags off.
    ASSERT_EQ(GlutMaster::idleCount(), 0);
    GlutMaster::idleCallback();
    EXPECT_EQ(window.count("idle"), 0);
}

TEST_F(Dispatcher, IdleMakesEachIdleWindowCurrentForItsCall)
{
    RecordingWindow first;
    RecordingWindow second;
    RecordingWindow notIdle;
    first.setIdle(true);
    second.setIdle(true);
    // Starting from a third window means that neither idle window could record its own identifier
    // unless the dispatcher switched to it.
    glutSetWindow(notIdle.id());
    GlutMaster::idleCallback();
    EXPECT_EQ(first.idleCurrentWindows, std::vector<int>{first.id()});
    EXPECT_EQ(second.idleCurrentWindows, std::vector<int>{second.id()});
    EXPECT_EQ(notIdle.count("idle"), 0);
    first.setIdle(false);
    second.setIdle(false);
}

// A window that logs its idle calls into a log shared with others.
class OrderedIdleWindow : public RecordingWindow {
public:
    explicit OrderedIdleWindow(std::vector<int>& log)
        : log(log)
    {}
    void handleIdle() override
    {
        log.push_back(id());
        RecordingWindow::handleIdle();
    }

private:
    // A reference, so the log must outlive the window; tests declare it first.
    std::vector<int>& log;
};

// The flags are turned on in the opposite order to creation, so the log tells identifier order
// from the order of turning on. Two rounds show that the order repeats.
TEST_F(Dispatcher, IdleCallsTheLowerIdentifierFirst)
{
    std::vector<int> log;
    OrderedIdleWindow lower(log);
    OrderedIdleWindow higher(log);
    higher.setIdle(true);
    lower.setIdle(true);
    GlutMaster::idleCallback();
    GlutMaster::idleCallback();
    EXPECT_EQ(log, (std::vector<int>{lower.id(), higher.id(), lower.id(), higher.id()}));
    lower.setIdle(false);
    higher.setIdle(false);
}

// A window that closes another window from its idle handler.
class ClosingIdleWindow : public RecordingWindow {
public:
    GlutWindow* victim = nullptr;
    void handleIdle() override
    {
        RecordingWindow::handleIdle();
        if (victim) {
            victim->close();
        }
    }
};

// The closer is created first and so has the lower identifier, which puts the victim still ahead
// in the walk when it is closed. It must then be skipped, with its count at 0 and its identifier
// at -1.
TEST_F(Dispatcher, IdleWalkSurvivesAWindowClosedDuringIt)
{
    ClosingIdleWindow closer;
    RecordingWindow victim;
    closer.victim = &victim;
    closer.setIdle(true);
    victim.setIdle(true);
    GlutMaster::idleCallback();
    EXPECT_EQ(closer.count("idle"), 1);
    EXPECT_EQ(victim.count("idle"), 0);
    EXPECT_EQ(victim.id(), -1);
    closer.setIdle(false);
    victim.setIdle(false);
}

TEST_F(Dispatcher, InventorIsInitialisedOnceHoweverOftenItIsAskedFor)
{
    ASSERT_TRUE(SoDB::isInitialized()) << "GlutMaster::init initialises Inventor";
    // Initialisation has already been counted by now, so only a change from this number matters.
    const int initsBefore = inventorInits;
    ASSERT_GE(initsBefore, 1);
    GlutMaster::initInventor();
    GlutMaster::initInventor();
    EXPECT_EQ(inventorInits, initsBefore);
}

// Status 3 differs from the 1 of a last close and from the 0 after a main loop that returns, so it
// proves that the loop ran and fired the timer.
void exitWithThree(int)
{
    std::exit(3);
}

TEST_F(Dispatcher, SecondInitAndMainLoopDoNotInitialiseGlutAgain)
{
    // A second glutInit would make freeglut end the process with an
    // "illegal glutInit() reinitialization attempt" error.
    EXPECT_EXIT(
        {
            static char name[] = "again";
            static char* argv[2];
            argv[0] = name;
            GlutMaster::init(1, argv);
            GlutMaster::ensureInit();
            RecordingWindow window;
            glutTimerFunc(50, exitWithThree, 0);
            GlutMaster::mainLoop();
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "");
}

}

namespace {

// A GLUT timer passes only an int, so the window to judge reaches the timer function through this
// pointer. It must be set before the main loop starts.
RecordingWindow* idleWatched = nullptr;

void exitWithIdleVerdict(int)
{
    // 3 means the watched window had no idle call, 4 that it had at least one.
    std::exit(idleWatched->count("idle") == 0 ? 3 : 4);
}

// Both children run the real main loop for 300 ms, since the switch concerns whether GLUT itself
// calls the idle callback. In the first, registering the newcomer leaves idleOne's flag on but
// stops its calls.
TEST_F(Dispatcher, RegisteringAWindowSwitchesGlutIdleOffUntilAFlagIsNextTurnedOn)
{
    EXPECT_EXIT(
        {
            RecordingWindow idleOne;
            idleOne.setIdle(true);
            RecordingWindow newcomer;
            idleWatched = &idleOne;
            glutTimerFunc(300, exitWithIdleVerdict, 0);
            GlutMaster::mainLoop();
        },
        ::testing::ExitedWithCode(3), "")
        << "no idle calls after another window was registered";
    // Here the newcomer's flag is turned on, yet idleOne is the window watched: its calls must
    // come back without its own flag being touched.
    EXPECT_EXIT(
        {
            RecordingWindow idleOne;
            idleOne.setIdle(true);
            RecordingWindow newcomer;
            newcomer.setIdle(true);
            idleWatched = &idleOne;
            glutTimerFunc(300, exitWithIdleVerdict, 0);
            GlutMaster::mainLoop();
        },
        ::testing::ExitedWithCode(4), "")
        << "idle calls resume for every idle window once a flag is turned on";
}

}
