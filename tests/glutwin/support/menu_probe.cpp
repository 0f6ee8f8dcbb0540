// A plain GlutWindow with the command menu every window gets, for the menu's
// end-to-end tests: it draws four coloured rectangles on grey, with depth and
// stencil values of its own. "menu_probe two" opens a second window beside
// the first; the key "r" closes a window and opens it again.

#include <glutwin/GlutMaster.h>
#include <glutwin/GlutWindow.h>

#include <GL/glut.h>

#include <cstring>
#include <optional>

namespace {

class ProbeWindow : public GlutWindow {
public:
    ProbeWindow(const char* title, int x)
        : GlutWindow(title, 160, 120, x, 40, 50)
    {}

    void handleDisplay() override
    {
        glDisable(GL_DITHER);
        glClearColor(0.25f, 0.25f, 0.25f, 1);
        glClearDepth(1.0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        rectangle(10, 10, 50, 40, 1, 0, 0, 0.0, 1);
        rectangle(90, 10, 60, 30, 0, 1, 0, 0.25, 2);
        rectangle(10, 70, 40, 40, 0, 0, 1, 0.5, 3);
        rectangle(80, 60, 70, 50, 1, 1, 0, 0.75, 4);
        glDisable(GL_SCISSOR_TEST);
    }

    void handleKeyboard(unsigned char key, int x, int y) override
    {
        GlutWindow::handleKeyboard(key, x, y);
        if (key == 'r') {
            close();
            open();
        }
    }

private:
    // Scissored clears, in GL's bottom-up window coordinates.
    static void rectangle(int x, int y, int width, int height, float r, float g, float b, double depth, int stencil)
    {
        glScissor(x, y, width, height);
        glClearColor(r, g, b, 1);
        glClearDepth(depth);
        glClearStencil(stencil);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
};

}

int main(int argc, char** argv)
{
    GlutMaster::init(argc, argv);
    ProbeWindow first("Menu probe", 40);
    std::optional<ProbeWindow> second;
    if (argc > 1 && std::strcmp(argv[1], "two") == 0) {
        second.emplace("Menu probe 2", 260);
    }
    GlutMaster::mainLoop();
}
