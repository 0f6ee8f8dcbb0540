/*
 * Checks ZylViewport and zylCheckGLErrors by comparing the object's record with OpenGL's
 * GL_VIEWPORT and the text on stderr with the expected report. Errors come either from a bad GL
 * call or from the queue that a FakeErrors object fills, and both reach the code through the
 * glGetError defined here. The fixture makes the window before a test touches OpenGL and requires
 * that no error is pending before and after it.
 */
#include "GlutTestLoop.h"
#include "RecordingWindow.h"

#include <zyl/viewport.h>

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <deque>
#include <dlfcn.h>
#include <initializer_list>
#include <string>

// This definition takes the place of OpenGL's glGetError for the test
// program. Mesa keeps one pending error flag, so a test that wants several
// errors pending, or an error at a check where OpenGL raises none, queues
// them here: while the queue is in use glGetError hands them out in order and
// then GL_NO_ERROR, and otherwise asks OpenGL.
static bool fakingErrors = false;
// An empty queue does not mean that faking is over; that is what the separate flag tells. With one
// error queued, the first call returns it and later ones GL_NO_ERROR until the flag is cleared.
static std::deque<GLenum> fakeErrors;

extern "C" GLenum glGetError(void)
{
    if (fakingErrors) {
        if (fakeErrors.empty()) {
            // OpenGL is not asked here, so an error it really holds stays pending until faking
            // ends.
            return GL_NO_ERROR;
        }
        const GLenum error = fakeErrors.front();
        fakeErrors.pop_front();
        return error;
    }
    // RTLD_NEXT finds the definition that follows this one in the search order; calling glGetError
    // by name would recurse. The lookup runs once, on the first call that is not faked.
    static const auto openGl = reinterpret_cast<GLenum (*)()>(dlsym(RTLD_NEXT, "glGetError"));
    return openGl();
}

using glutwin_test::keepRegistryOpen;

namespace {

// Queues errors for glGetError for as long as it lives.
class FakeErrors {
public:
    explicit FakeErrors(std::initializer_list<GLenum> errors)
    {
        // This replaces whatever is queued, and the destructor switches faking off altogether, so
        // two of these objects must not overlap.
        fakeErrors.assign(errors);
        fakingErrors = true;
    }
    ~FakeErrors()
    {
        fakingErrors = false;
        // Errors that no check fetched are dropped, so they cannot turn up in a later test.
        fakeErrors.clear();
    }
    // A copy's destructor would end the faking while the first object still lives.
    FakeErrors(const FakeErrors&) = delete;
    FakeErrors& operator=(const FakeErrors&) = delete;
};

class Viewport : public ::testing::Test {
protected:
    void SetUp() override
    {
        keepRegistryOpen();
        // GL calls need a current context, so this comes before the first glGetError.
        window = std::make_unique<RecordingWindow>();
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    void TearDown() override
    {
        // Objects local to the test body are gone by now, a FakeErrors among them, so this asks
        // OpenGL itself. The window is a member and still exists.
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

    // A second object shares no record with the first, so its 64 by 48 can only have been read
    // back from OpenGL.
    ZylViewport fetched(true);
    EXPECT_EQ(fetched.width(), 64);
    EXPECT_EQ(fetched.height(), 48);
}

TEST_F(Viewport, AccessorsChangeTheRecordOnlyUntilTheNextSet)
{
    ZylViewport viewport(false);
    viewport.set(50, 40);
    // The accessors return references into the record, so assigning through them makes no GL call:
    // OpenGL stays at 0, 0, 50, 40.
    viewport.x() = 5;
    viewport.width() = 20;
    GLint applied[4];
    glGetIntegerv(GL_VIEWPORT, applied);
    EXPECT_EQ(applied[0], 0);
    EXPECT_EQ(applied[2], 50);
    // Without arguments set() applies the record as it stands, now 5, 0, 20, 40.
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

// Users read these line numbers in the reports: a row that fails here means
// that its check has moved in src/zyl/viewport.cpp, and the check belongs
// back on the line the row names.
TEST_F(Viewport, ErrorsAreReportedWithTheLineOfTheCheckThatFindsThem)
{
    // Each row provokes an error that just one of the four checks can find. In the last row the
    // negative width makes glViewport itself raise GL_INVALID_VALUE, so the check after it
    // reports.
    const struct {
        const char* check;
        void (*scenario)(ZylViewport&);
        const char* expected;
    } cases[] = {
        {"the check before glGetIntegerv in get(), line 28",
         [](ZylViewport& v) {
             raiseInvalidEnum();
             v.get();
         },
         "src/zyl/viewport.cpp:28 invalid enumerant\n"},
        {"the check after glGetIntegerv in get(), line 30",
         [](ZylViewport& v) {
             // The check before the read takes GL_NO_ERROR and stops, leaving GL_INVALID_OPERATION
             // for the check after it.
             const FakeErrors afterTheRead{GL_NO_ERROR, GL_INVALID_OPERATION};
             v.get();
         },
         "src/zyl/viewport.cpp:30 invalid operation\n"},
        {"the check before glViewport in set(), line 36",
         [](ZylViewport& v) {
             raiseInvalidEnum();
             v.set();
         },
         "src/zyl/viewport.cpp:36 invalid enumerant\n"},
        {"the check after glViewport in set(), line 38", [](ZylViewport& v) { v.set(-5, 10); },
         "src/zyl/viewport.cpp:38 invalid value\n"},
    };
    for (const auto& row : cases) {
        // A new object for each row keeps the -5 of one scenario out of the others, and false
        // keeps the constructor from fetching.
        ZylViewport viewport(false);
        testing::internal::CaptureStderr();
        row.scenario(viewport);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), row.expected)
            << row.check << " has moved or reports something else; users see this line number";
    }
}

TEST_F(Viewport, FailedSetKeepsTheValuesAskedFor)
{
    ZylViewport viewport(false);
    testing::internal::CaptureStderr();
    viewport.set(-5, 10);
    // Ends the capture and discards the report, which is not the subject here. The check inside
    // set() has already fetched the error, so TearDown finds none.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(viewport.width(), -5);
    EXPECT_EQ(viewport.height(), 10);
}

TEST_F(Viewport, CheckDrainsTheQueueWithOneLinePerError)
{
    raiseInvalidEnum();
    testing::internal::CaptureStderr();
    zylCheckGLErrors("here.cpp", 7);
    zylCheckGLErrors("here.cpp", 8);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "here.cpp:7 invalid enumerant\n");

    // Queued only after the real error has been drained. Both codes belong to the first check, so
    // both lines say 9 and the check at 10 prints nothing.
    const FakeErrors twoPending{GL_INVALID_ENUM, GL_OUT_OF_MEMORY};
    testing::internal::CaptureStderr();
    zylCheckGLErrors("here.cpp", 9);
    zylCheckGLErrors("here.cpp", 10);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "here.cpp:9 invalid enumerant\nhere.cpp:9 out of memory\n");
}

TEST_F(Viewport, CodeThatGluHasNoTextForIsReportedAsAnUnknownError)
{
    const GLenum unknown = 0x1234;
    // Guards the premise: if GLU had a text for this code, the fallback wording would not be
    // reached.
    ASSERT_EQ(gluErrorString(unknown), nullptr);
    const FakeErrors pending{unknown};
    testing::internal::CaptureStderr();
    zylCheckGLErrors("here.cpp", 11);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "here.cpp:11 unknown error\n");
}

}
