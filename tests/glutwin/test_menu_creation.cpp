// The GL contexts that freeglut asks for while a menu is created are one
// context, shared by every menu and destroyed with the last of them; every
// other context is GL's own.

#include <glutwin/internal/MenuCreation.h>

#include <gtest/gtest.h>

// After GoogleTest: Xlib's macros None and Bool would rename its own names.
#include <GL/glx.h>

namespace {

class MenuCreationContexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X display";
        const int wanted[] = {GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, None};
        int count = 0;
        GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
        ASSERT_TRUE(configs != nullptr && count > 0) << "no GLX frame-buffer configuration with pbuffers";
        config = configs[0];
        XFree(configs);
        const int size[] = {GLX_PBUFFER_WIDTH, 8, GLX_PBUFFER_HEIGHT, 8, None};
        surface = glXCreatePbuffer(display, config, size);
    }

    void TearDown() override
    {
        if (display != nullptr) {
            glXMakeContextCurrent(display, None, None, nullptr);
            glXDestroyPbuffer(display, surface);
        }
        // The display stays open: closing it unloads Mesa's driver, whose
        // few lost blocks the sanitizers' leak check then cannot place.
    }

    GLXContext create() { return glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True); }
    bool usable(GLXContext context) { return glXMakeContextCurrent(display, surface, surface, context) == True; }

    Display* display = nullptr;
    GLXFBConfig config = nullptr;
    GLXPbuffer surface = 0;
};

TEST_F(MenuCreationContexts, MenusShareOneContextThatLivesUntilTheLastIsDestroyed)
{
    GLXContext first = nullptr;
    GLXContext second = nullptr;
    {
        const glutwin::MenuCreation creation;
        first = create();
        second = create();
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    glXDestroyContext(display, first);
    EXPECT_TRUE(usable(second)) << "destroyed while another menu still draws with it";
    glXMakeContextCurrent(display, None, None, nullptr);
    glXDestroyContext(display, second);

    const glutwin::MenuCreation creation;
    GLXContext afterwards = create();
    EXPECT_TRUE(usable(afterwards)) << "the next menu's context";
    glXMakeContextCurrent(display, None, None, nullptr);
    glXDestroyContext(display, afterwards);
}

TEST_F(MenuCreationContexts, OtherContextsAreTheirOwn)
{
    GLXContext menu = nullptr;
    {
        const glutwin::MenuCreation creation;
        menu = create();
    }
    GLXContext window = create();
    GLXContext another = create();
    EXPECT_NE(window, menu);
    EXPECT_NE(window, another);
    glXDestroyContext(display, window);
    EXPECT_TRUE(usable(another));
    glXMakeContextCurrent(display, None, None, nullptr);
    glXDestroyContext(display, another);
    glXDestroyContext(display, menu);
}

}
