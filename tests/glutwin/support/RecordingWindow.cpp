/*
 * Turns each window callback into one line of text in a shared list, in call order, so that a test
 * can check what was called and with which arguments. A line is the operation's name followed by
 * its arguments, separated by spaces. Some handlers then run the base class's version, while
 * others only record.
 */
#include "RecordingWindow.h"

#include <GL/glut.h>

RecordingWindow::RecordingWindow(unsigned int displayMode, const std::string& title)
    : GlutWindow(title, 120, 90, 20, 20, displayMode)
{}

RecordingWindow::~RecordingWindow()
{
    // Runs while the call list and the overrides still exist, so a handleClose that comes from
    // here can still be recorded.
    close();
}

void RecordingWindow::record(const std::string& call)
{
    calls.push_back(call);
}

// Matches by prefix: "mouse 0" counts "mouse 0 1 5 6", and "keyboard" also counts the "keyboardUp"
// lines unless a space follows it. An empty prefix counts every call.
int RecordingWindow::count(const std::string& prefix) const
{
    int n = 0;
    for (const auto& call : calls) {
        n += call.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    }
    return n;
}

void RecordingWindow::handleOpen()
{
    record("open");
}

void RecordingWindow::handleClose()
{
    record("close");
}

void RecordingWindow::handleDisplay()
{
    record("display");
}

void RecordingWindow::handleIdle()
{
    record("idle");
    // Read before the base class's handler runs, so it is the window that was current on entry.
    idleCurrentWindows.push_back(glutGetWindow());
    GlutWindow::handleIdle();
}

void RecordingWindow::handleTick(unsigned char code)
{
    record("tick " + std::to_string(code));
}

void RecordingWindow::handleKeyboard(unsigned char key, int x, int y)
{
    // to_string takes the key as a number, so 'a' is recorded as "keyboard 97" and then the
    // position.
    record("keyboard " + std::to_string(key) + " " + std::to_string(x) + " " + std::to_string(y));
    GlutWindow::handleKeyboard(key, x, y);
}

void RecordingWindow::handleMouse(int button, int state, int x, int y)
{
    record("mouse " + std::to_string(button) + " " + std::to_string(state) + " " + std::to_string(x) + " "
           + std::to_string(y));
}

void RecordingWindow::handleMotion(int x, int y)
{
    record("motion " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingWindow::handlePassiveMotion(int x, int y)
{
    record("passive " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingWindow::handleReshape(int width, int height)
{
    record("reshape " + std::to_string(width) + " " + std::to_string(height));
    GlutWindow::handleReshape(width, height);
}

void RecordingWindow::handleSpecial(int key, int x, int y)
{
    record("special " + std::to_string(key) + " " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingWindow::handleVisibility(int state)
{
    record("visibility " + std::to_string(state));
}

void RecordingWindow::handlePreDisplay()
{
    record("preDisplay");
}

void RecordingWindow::handlePostDisplay()
{
    record("postDisplay");
    GlutWindow::handlePostDisplay();
}

void RecordingWindow::handleTimer(unsigned char code)
{
    record("timer " + std::to_string(code));
    GlutWindow::handleTimer(code);
}

void RecordingWindow::handleKeyboardUp(unsigned char key, int x, int y)
{
    record("keyboardUp " + std::to_string(key) + " " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingWindow::handleSpecialUp(int key, int x, int y)
{
    record("specialUp " + std::to_string(key) + " " + std::to_string(x) + " " + std::to_string(y));
}
