/*
 * Checks ZylViewport against the GL state of a live window: the rectangle it records, the one GL
 * holds, and the reports its error checks write on stderr. The fixture opens a fresh
 * RecordingWindow for each test and expects an empty GL error queue before and after it. A test
 * that raises an error therefore has to let one of the viewport's checks consume it.
 */
#include "GlutTestLoop.h"
#include "RecordingWindow.h"

#include <zyl/viewport.h>

#include <gtest/gtest.h>

#include <string>

using glutwin_test::keepRegistryOpen;

namespace {

class Viewport : public ::testing::Test {
protected:
    void SetUp() override
    {
        keepRegistryOpen();
        window = std::make_unique<RecordingWindow>();
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    void TearDown() override
    {
        // The window is a member and outlives this call, so its GL context still exists when the
        // queue is read.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the scenario left a GL error behind";
    }

    std::unique_ptr<RecordingWindow> window;
};

// Raises GL_INVALID_ENUM and leaves it pending.
void raiseInvalidEnum()
{
    glEnable(GL_TEXTURE_2D + 12345);
}

TEST_F(Viewport, RecordStartsEmptyWithoutFetchAndFollowsSetSize)
{
    ZylViewport viewport(false);
    EXPECT_EQ(viewport.x(), 0);
    EXPECT_EQ(viewport.y(), 0);
    EXPECT_EQ(viewport.width(), 0);
    EXPECT_EQ(viewport.height(), 0);

    viewport.set(64, 48);
    GLint applied[4];
    glGetIntegerv(GL_VIEWPORT, applied);
    EXPECT_EQ(viewport.width(), 64);
    EXPECT_EQ(viewport.height(), 48);
    EXPECT_EQ((std::vector<GLint>(applied, applied + 4)), (std::vector<GLint>{0, 0, 64, 48}));

    ZylViewport fetched(true);
    EXPECT_EQ(fetched.width(), 64);
    EXPECT_EQ(fetched.height(), 48);
}

TEST_F(Viewport, AccessorsChangeTheRecordOnlyUntilTheNextSet)
{
    ZylViewport viewport(false);
    viewport.set(50, 40);
    // x() and width() hand out references, so these writes reach the record but not GL, which
    // keeps 0 and 50 until set() without arguments applies 5 and 20.
    viewport.x() = 5;
    viewport.width() = 20;
    GLint applied[4];
    glGetIntegerv(GL_VIEWPORT, applied);
    EXPECT_EQ(applied[0], 0);
    EXPECT_EQ(applied[2], 50);
    viewport.set();
    glGetIntegerv(GL_VIEWPORT, applied);
    EXPECT_EQ(applied[0], 5);
    EXPECT_EQ(applied[2], 20);
}

TEST_F(Viewport, NoPendingErrorPrintsNothing)
{
    ZylViewport viewport(false);
    testing::internal::CaptureStderr();
    viewport.get();
    viewport.set(30, 20);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Viewport, ErrorsAreReportedWithTheLineOfTheCheckThatFindsThem)
{
    // The expected numbers are lines of viewport.cpp: an older error is found at 28 by get() and
    // at 36 by set(), ahead of the check at 38 that catches glViewport's own. Moving those checks
    // means changing these rows.
    const struct {
        const char* name;
        void (*scenario)(ZylViewport&);
        const char* expected;
    } cases[] = {
        {"pending before get", [](ZylViewport& v) { raiseInvalidEnum(); v.get(); },
         "src/zyl/viewport.cpp:28 invalid enumerant\n"},
        {"pending before set", [](ZylViewport& v) { raiseInvalidEnum(); v.set(); },
         "src/zyl/viewport.cpp:36 invalid enumerant\n"},
        {"raised by glViewport", [](ZylViewport& v) { v.set(-5, 10); },
         "src/zyl/viewport.cpp:38 invalid value\n"},
    };
    for (const auto& row : cases) {
        ZylViewport viewport(false);
        testing::internal::CaptureStderr();
        row.scenario(viewport);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), row.expected) << row.name;
    }
}

TEST_F(Viewport, FailedSetKeepsTheValuesAskedFor)
{
    ZylViewport viewport(false);
    testing::internal::CaptureStderr();
    // GL rejects the negative width, and the check inside set() takes that error off the queue,
    // which TearDown relies on.
    viewport.set(-5, 10);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(viewport.width(), -5);
    EXPECT_EQ(viewport.height(), 10);
}

TEST_F(Viewport, CheckDrainsTheQueueWithOneLinePerError)
{
    raiseInvalidEnum();
    testing::internal::CaptureStderr();
    zylCheckGLErrors("here.cpp", 7);
    // The first call has emptied the queue, so no line for here.cpp:8 appears.
    zylCheckGLErrors("here.cpp", 8);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "here.cpp:7 invalid enumerant\n");
}

}
