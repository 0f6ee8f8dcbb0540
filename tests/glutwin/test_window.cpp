#include "GlutTestLoop.h"
#include "RecordingWindow.h"
#include "ShownPixel.h"

#include <glutwin/GlutMaster.h>

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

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

TEST_F(Window, WindowWithoutDoubleBufferingDoesNotSwap)
{
    RecordingWindow window(GLUT_RGB | GLUT_DEPTH);
    EXPECT_FALSE(window.isDoubleBuffered());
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

TEST_F(Window, TickPostsARedisplayAndStoppingItLetsExactlyOneMoreTickArrive)
{
    RecordingWindow window;
    window.setTick(50);
    EXPECT_EQ(window.tick(), 50u);
    ASSERT_TRUE(pumpUntil([&] { return window.count("tick 255") >= 3; }));
    EXPECT_GE(window.count("display"), 1);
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

TEST_F(Window, IdleFlagCountsEachWindowOnce)
{
    RecordingWindow window;
    RecordingWindow other;
    window.setIdle(true);
    window.setIdle(true);
    EXPECT_EQ(GlutMaster::idleCount(), 1);
    EXPECT_TRUE(window.idle());
    other.setIdle(true);
    EXPECT_EQ(GlutMaster::idleCount(), 2);
    window.setIdle(false);
    window.setIdle(false);
    other.setIdle(false);
    EXPECT_EQ(GlutMaster::idleCount(), 0);
    EXPECT_FALSE(window.idle());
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
    window.postRedisplay();
    window.swapBuffers();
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
