// A plain GLUT window with a known picture, for the support library's own
// test: a blue background, a red rectangle and a green one, and a report on
// standard output of every input callback it gets. The key "x" turns the
// green rectangle yellow, so that a test can wait for a change of picture.

#include <glutwin/GlutMaster.h>
#include <glutwin/GlutWindow.h>

#include <GL/glut.h>

#include <cstdio>

namespace {

class PatternWindow : public GlutWindow {
public:
    PatternWindow()
        : GlutWindow("Pattern Probe", 240, 160, 20, 30, GLUT_RGB | GLUT_DOUBLE)
    {}

    void handleDisplay() override
    {
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Top-down pixel coordinates, as the test reads the screenshot.
        glOrtho(0, width, height, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1, 0, 0);
        glRecti(20, 20, 100, 80);
        glColor3f(yellow ? 1.0f : 0.0f, 1.0f, 0.0f);
        glRecti(140, 100, 200, 140);
    }

    void handleKeyboard(unsigned char key, int x, int y) override
    {
        report("key", key, x, y);
        if (key == 'x') {
            yellow = !yellow;
            postRedisplay();
        }
        GlutWindow::handleKeyboard(key, x, y);
    }

    void handleSpecial(int key, int x, int y) override { report("special", key, x, y); }

    void handleMouse(int button, int state, int x, int y) override
    {
        std::printf("mouse %d %d %d %d\n", button, state, x, y);
        std::fflush(stdout);
    }

    void handleMotion(int x, int y) override { report("motion", -1, x, y); }
    void handlePassiveMotion(int x, int y) override { report("passive", -1, x, y); }

private:
    static void report(const char* what, int code, int x, int y)
    {
        if (code >= 0)
            std::printf("%s %d %d %d\n", what, code, x, y);
        else
            std::printf("%s %d %d\n", what, x, y);
        std::fflush(stdout);
    }

    bool yellow = false;
};

} // namespace

int main(int argc, char** argv)
{
    GlutMaster::init(argc, argv);
    PatternWindow window;
    GlutMaster::mainLoop();
}
