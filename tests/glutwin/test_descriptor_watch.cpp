#include "GlutTestLoop.h"
#include "RecordingWindow.h"
#include "ServiceTimerCount.h"

#include <glutwin/GlutDescriptorWatch.h>
#include <glutwin/GlutMaster.h>

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

constexpr int readOnTheMainThread = 0;
constexpr int readOnAnotherThread = 3;
constexpr int neverRead = 4;
constexpr int readOutsideTheDispatcher = 5;

constexpr int giveUpAfterMilliseconds = 30000;

// Ends the child when the watch has not woken the loop: with no other timer,
// the loop sleeps until this one is due.
void giveUp(void*)
{
    std::_Exit(neverRead);
}

int pipeEnds[2];

void writeThree(int)
{
    ASSERT_EQ(write(pipeEnds[1], "abc", 3), 3);
}

RecordingWindow* watchingWindow = nullptr;

// Writes a byte once the window has drawn, so that nothing is left to draw,
// from the last callback of a round: the loop then goes to sleep with the
// byte already there.
void writeOneOnceDrawn(void*)
{
    if (watchingWindow->count("display") == 0) {
        GlutMaster::armServiceTimer(20, writeOneOnceDrawn, nullptr);
        return;
    }
    ASSERT_EQ(write(pipeEnds[1], "a", 1), 1);
}

void writeOneJustBeforeTheLoopSleeps(int)
{
    writeOneOnceDrawn(nullptr);
}

// Runs GLUT's main loop, which does not return, with a watch on a pipe that
// the given GLUT timer writes into once the loop runs (due at once, it fires
// in the loop's first round, though GLUT's own timers do not wake the loop);
// readable reads one byte at a time and the child ends with what it returns,
// or goes on when it returns -1.
void runWatchedPipe(int (*readable)(std::thread::id mainThread), void (*write)(int) = writeThree)
{
    glutwin_test::initGlutOnce();
    RecordingWindow window;
    watchingWindow = &window;
    ASSERT_EQ(pipe(pipeEnds), 0);
    const std::thread::id mainThread = std::this_thread::get_id();
    GlutDescriptorWatch watch(pipeEnds[0], [readable, mainThread] {
        char byte = 0;
        if (read(pipeEnds[0], &byte, 1) == 1) {
            const int status = readable(mainThread);
            if (status >= 0) {
                std::_Exit(status);
            }
        }
    });
    ASSERT_TRUE(watch.isWatching());
    glutTimerFunc(0, write, 0);
    GlutMaster::armServiceTimer(giveUpAfterMilliseconds, giveUp, nullptr);
    GlutMaster::mainLoop();
}

}

TEST(GlutDescriptorWatch, WakesTheSleepingMainLoopAndReadsOnItsThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runWatchedPipe([](std::thread::id mainThread) {
                    return std::this_thread::get_id() == mainThread ? readOnTheMainThread : readOnAnotherThread;
                }),
                ::testing::ExitedWithCode(readOnTheMainThread), "");
}

TEST(GlutDescriptorWatch, ReportsAgainWhileSomethingIsLeftToRead)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runWatchedPipe([](std::thread::id) {
                    static int reads = 0;
                    return ++reads == 3 ? 0 : -1;
                }),
                ::testing::ExitedWithCode(0), "");
}

TEST(GlutDescriptorWatch, WakesTheLoopWhenTheWakeUpIsReadJustBeforeItSleeps)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A wake-up lost leaves the loop asleep until the give-up timer, after
    // which the readable function's own timer, armed earlier, still runs
    // first.
    EXPECT_EXIT(runWatchedPipe(
                    [](std::thread::id) {
                        return glutGet(GLUT_ELAPSED_TIME) < giveUpAfterMilliseconds ? readOnTheMainThread : neverRead;
                    },
                    writeOneJustBeforeTheLoopSleeps),
                ::testing::ExitedWithCode(readOnTheMainThread), "");
}

// Every GLUT timer of the library goes through the dispatcher's service
// timers, the readable function's too; the plain window here arms none of
// its own, and the give-up timer is not due yet.
TEST(GlutDescriptorWatch, WakesTheLoopThroughTheDispatchersServiceTimers)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runWatchedPipe([](std::thread::id) {
                    return serviceTimersFired() > 0 ? readOnTheMainThread : readOutsideTheDispatcher;
                }),
                ::testing::ExitedWithCode(readOnTheMainThread), "");
}
