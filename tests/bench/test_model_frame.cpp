// The framebuffer and buffer object calls, which Mesa's libOpenGL exports.
#define GL_GLEXT_PROTOTYPES

#include <gtest/gtest.h>

// After GoogleTest: X11's headers define None, a name GoogleTest uses.
#include <GL/glut.h>
#include <ModelFrame.h>

#include <string>

namespace {

constexpr int windowSize = 100;

// One GLUT window for the whole program; its back buffer is what each test
// fills and the check reads.
class ModelFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        int argc = 1;
        char name[] = "test_model_frame";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
        glutInitWindowSize(windowSize, windowSize);
        glutCreateWindow("model frame");
        glutDisplayFunc([] {});
    }

    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

    static bool showsModel()
    {
        glFinish();
        return backBufferShowsModel(glXGetCurrentDisplay(), glXGetCurrentDrawable());
    }

    // The bound draw buffer all background, then a rectangle of the model
    // colour in its upper right corner, so that the lower left one, which
    // the check takes for the background, stays background.
    static void fill(const GLfloat background[3], const GLfloat model[3], int width, int height)
    {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(background[0], background[1], background[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(windowSize - width, windowSize - height, width, height);
        glClearColor(model[0], model[1], model[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

struct FrameCase {
    const char* name;
    GLfloat model[3];
    int width;
    int height;
    bool showsModel;
};

const GLfloat grey[3] = {0.5f, 0.5f, 0.5f};

// 100 by 100 pixels: one in a hundred is 100 of them. A channel 5 steps of
// 255 off the background is the rasteriser's edge blending, not a model.
const FrameCase frameCases[] = {
    {"background only", {0.5f, 0.5f, 0.5f}, 100, 100, false},
    {"a tenth of red", {1.0f, 0.0f, 0.0f}, 10, 100, true},
    {"one pixel in a hundred", {0.0f, 0.0f, 1.0f}, 10, 10, true},
    {"just under one in a hundred", {0.0f, 0.0f, 1.0f}, 9, 11, false},
    {"half of a grey within the tolerance", {0.52f, 0.5f, 0.5f}, 50, 100, false},
    {"half of a grey just beyond it", {0.5f, 0.54f, 0.5f}, 50, 100, true},
};

TEST_F(ModelFrameTest, CountsPixelsUnlikeTheCorner)
{
    for (const FrameCase& frame : frameCases) {
        fill(grey, frame.model, frame.width, frame.height);
        EXPECT_EQ(showsModel(), frame.showsModel) << frame.name;
    }
}

TEST_F(ModelFrameTest, ReadsTheDefaultBackBufferAndRestoresTheReadState)
{
    const GLfloat red[3] = {1.0f, 0.0f, 0.0f};
    fill(grey, grey, 1, 1);

    // A framebuffer object full of red bound for reading, a pack buffer, and
    // an odd pack state: none of them may change what is read, and all of
    // them must be as they were afterwards.
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    GLuint packBuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, windowSize, windowSize);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    fill(red, red, windowSize, windowSize);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glGenBuffers(1, &packBuffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, packBuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    glPixelStorei(GL_PACK_ROW_LENGTH, 7);
    glPixelStorei(GL_PACK_SKIP_ROWS, 3);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 2);

    EXPECT_FALSE(showsModel());

    const struct {
        const char* name;
        GLenum state;
        GLint expected;
    } saved[] = {
        {"read framebuffer", GL_READ_FRAMEBUFFER_BINDING, static_cast<GLint>(framebuffer)},
        {"read buffer", GL_READ_BUFFER, GL_COLOR_ATTACHMENT0},
        {"pixel pack buffer", GL_PIXEL_PACK_BUFFER_BINDING, static_cast<GLint>(packBuffer)},
        {"pack alignment", GL_PACK_ALIGNMENT, 8},
        {"pack row length", GL_PACK_ROW_LENGTH, 7},
        {"pack skip rows", GL_PACK_SKIP_ROWS, 3},
        {"pack skip pixels", GL_PACK_SKIP_PIXELS, 2},
    };
    for (const auto& state : saved) {
        GLint value = -1;
        glGetIntegerv(state.state, &value);
        EXPECT_EQ(value, state.expected) << state.name;
    }

    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glDeleteBuffers(1, &packBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
}

}
