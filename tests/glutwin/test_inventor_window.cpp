/*
 * Drives an Inventor scene window through real GLUT callbacks and checks when it draws and when it
 * services Inventor's sensor queues. The fixture opens a window and waits until its first displays
 * have passed. A test then arms probe sensors, calls a static callback by hand or pumps the main
 * loop, and compares the window's counters. The static callbacks act on the current GLUT window or
 * on an id packed into their argument, so several tests set the current window first. Teardown
 * checks that window's GL error state.
 */
#include "GlutTestLoop.h"
#include "ProbedInventorWindow.h"
#include "RecordingWindow.h"

#include <glutwin/GlutMaster.h>

#include <GL/freeglut.h>
#include <Inventor/nodes/SoCube.h>
#include <gtest/gtest.h>

using glutwin_test::keepRegistryOpen;
using glutwin_test::pumpFor;
using glutwin_test::pumpUntil;
using namespace std::chrono_literals;

namespace {

// A timer value holds a code in its top eight bits and the window id in the lower 24. For id 3
// this gives 0xFF000003, which is negative as a 32-bit int.
constexpr int tickTimer = 255 << 24;

class InventorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        keepRegistryOpen();
        window = std::make_unique<ProbedInventorWindow>();
        // Let the window settle: map, first reshape and first display.
        ASSERT_TRUE(pumpUntil([&] { return window->displays > 0; }));
        // Trailing displays run out here. Without this, a test that expects no new display could
        // count one left over from the mapping.
        pumpFor(100ms);
    }

    void TearDown() override
    {
        // glGetError reads the flag of the current context, and a test may have left another
        // window current or none.
        glutSetWindow(window->id());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the scenario left a GL error behind";
    }

    // Whether a display happens within a bounded wait.
    bool displayFollows()
    {
        // The count is taken before pumping, so earlier displays do not satisfy the wait, but one
        // already posted and not yet run does.
        const int before = window->displays;
        return pumpUntil([&] { return window->displays > before; });
    }

    // Counts the displays that happen while pumping for a while.
    int displaysDuring(std::chrono::milliseconds duration)
    {
        return glutwin_test::growthDuring(window->displays, duration);
    }

    std::unique_ptr<ProbedInventorWindow> window;
};

TEST_F(InventorWindow, ConstructionActivatesTheManagerAndEnablesDepthTestAndLighting)
{
    EXPECT_TRUE(window->managerActive());
    EXPECT_FALSE(window->idle());
    EXPECT_EQ(window->tick(), 0u);
    glutSetWindow(window->id());
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

TEST_F(InventorWindow, DisplayRendersWithBothClears)
{
    EXPECT_GE(window->renders, 1);
    EXPECT_EQ(window->renders, window->displays);
    EXPECT_TRUE(window->lastRenderClearedWindow);
    EXPECT_TRUE(window->lastRenderClearedDepth);
}

void countRedraw(void* redraws, SoSceneManager*)
{
    ++*static_cast<int*>(redraws);
}

TEST_F(InventorWindow, ReshapeResizesTheSceneManagerSchedulesARedrawAndServicesTheSensors)
{
    window->probe.armSensors();
    // The scene manager's own redraw, apart from the redisplay that the plain
    // window's reshape posts: the render callback runs when the redraw that
    // the reshape schedules fires in its servicing of the sensors.
    int redraws = 0;
    // This replaces the window's own render callback, so the display awaited at the end comes from
    // the plain window's reshape. The callback keeps a pointer to the local counter, which must
    // outlive the pumping.
    window->setRenderCallback(countRedraw, &redraws);
    glutSetWindow(window->id());
    GlutMaster::reshapeCallback(300, 200);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(window->getWindowSize(), SbVec2s(300, 200));
    EXPECT_EQ(window->getSize(), SbVec2s(300, 200));
    EXPECT_EQ(window->getViewportRegion().getWindowSize(), SbVec2s(300, 200));
    EXPECT_EQ(window->getViewportRegion().getViewportSizePixels(), SbVec2s(300, 200));
    GLint applied[4];
    glGetIntegerv(GL_VIEWPORT, applied);
    EXPECT_EQ((std::vector<GLint>(applied, applied + 4)), (std::vector<GLint>{0, 0, 300, 200}));
    EXPECT_EQ(window->probe.delayServicings, 1);
    EXPECT_EQ(window->probe.timerServicings, 1);
    EXPECT_TRUE(displayFollows());
}

TEST_F(InventorWindow, TickTimerServicesOnceAndArmsNothingWithoutAnInterval)
{
    window->probe.armSensors();
    // Calling the callback directly accounts for the one timer counted below; a second would mean
    // that a tick interval of zero had still armed another.
    GlutMaster::timerCallback(tickTimer | window->id());
    EXPECT_EQ(window->probe.delayServicings, 1);
    EXPECT_EQ(window->probe.timerServicings, 1);
    pumpFor(200ms);
    EXPECT_EQ(window->timers, 1) << "no further timer was armed";
}

TEST_F(InventorWindow, TimerWithAnotherCodeDoesNothing)
{
    window->probe.armSensors();
    // The id is valid, so the window does receive the timer, as its count of 1 shows; the unknown
    // code alone keeps the sensors unserviced.
    GlutMaster::timerCallback((7 << 24) | window->id());
    EXPECT_EQ(window->probe.delayServicings, 0);
    EXPECT_EQ(window->probe.timerServicings, 0);
    EXPECT_EQ(displaysDuring(200ms), 0);
    EXPECT_EQ(window->timers, 1);
}

TEST_F(InventorWindow, EveryTickServicesTheSensorsAndArmsTheNext)
{
    // The probe's sensors are armed again at each timer, so that the servicings can keep pace with
    // the timers.
    window->rearmProbeOnTimer = true;
    window->setTick(50);
    ASSERT_TRUE(pumpUntil([&] { return window->timers >= 4; }));
    window->setTick(0);
    // A timer armed before the interval became zero may still fire. Waiting it out lets the counts
    // be compared at rest.
    pumpFor(200ms);
    EXPECT_EQ(window->probe.delayServicings, window->timers);
    EXPECT_EQ(window->probe.timerServicings, window->timers);
}

TEST_F(InventorWindow, IdleServicesTheSensorsAndPostsARedisplay)
{
    window->probe.armSensors();
    window->setIdle(true);
    // Nothing pumps between switching idle on and off, so this one call accounts for the single
    // servicing.
    GlutMaster::idleCallback();
    window->setIdle(false);
    EXPECT_EQ(window->probe.delayServicings, 1);
    EXPECT_EQ(window->probe.timerServicings, 1);
    EXPECT_TRUE(displayFollows());
}

TEST_F(InventorWindow, SceneChangeIsDrawnOnlyAfterTheSensorsAreServiced)
{
    window->probe.root()->addChild(new SoCube);
    // With no tick and no idle, the change stays queued in the scene manager's redraw sensor.
    EXPECT_EQ(displaysDuring(200ms), 0) << "nothing services the redraw sensor yet";
    GlutWindowInventor::serviceSensors();
    EXPECT_TRUE(displayFollows()) << "the render callback posted a redisplay";
}

TEST_F(InventorWindow, RenderCallbackPostsNothingForAClosedWindow)
{
    ProbedInventorWindow other;
    other.close();
    glutSetWindow(window->id());
    // The cast settles which base's address travels as the void pointer; in a class with several
    // bases it can differ from the object's own address.
    GlutWindowInventor::renderCallback(static_cast<GlutWindow*>(&other), &other);
    EXPECT_EQ(glutGetWindow(), window->id()) << "no GLUT window was made current for it";
}

}
