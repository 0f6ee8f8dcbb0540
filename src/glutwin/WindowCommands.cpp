// The window's commands: the default handleMenu, the right-button menu that
// issues them, and the frame captures they run, all read from one table.

#include "glutwin/GlutWindow.h"

#include "glutwin/GlutMaster.h"
#include "zyl/framebuffer.h"

#include <GL/glut.h>

#include <cstdio>
#include <fstream>

namespace {

// Redraws, reads the buffer into a snapshot of the given kind and writes it.
// Only handleDisplay runs, so nothing swaps the buffers and the snapshot reads
// what it has just drawn (from the back buffer of a double-buffered window).
template <typename Snapshot>
bool captureInto(GlutWindow& window, const std::string& fileName)
{
    window.handleDisplay();
    Snapshot snapshot;
    snapshot.read();
    std::ofstream file(fileName, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file.is_open()) {
        return false;
    }
    snapshot.writePPM(file);
    // Closing flushes the last bytes; a disk that is full fails only here.
    file.close();
    return !file.fail();
}

struct WindowCommand {
    int code;
    const char* menuLabel;
    // Null for the commands that capture nothing.
    bool (*capture)(GlutWindow& window, const std::string& fileName);
    const char* extension;
};

// In menu order. The depth and stencil files are PGM, and keep the ".ppm"
// extension all the same.
const WindowCommand windowCommands[] = {
    {GlutWindow::captureColourCommand, "Save colour image", captureInto<ZylFrameBufferRGB>, ".ppm"},
    {GlutWindow::captureDepthCommand, "Save depth image",
     captureInto<ZylFrameBufferZ<GLuint, GL_UNSIGNED_INT>>, ".ppm"},
    {GlutWindow::captureStencilCommand, "Save stencil image",
     captureInto<ZylFrameBufferStencil<GLubyte, GL_UNSIGNED_BYTE>>, ".ppm"},
    {GlutWindow::closeCommand, "Close window", nullptr, nullptr},
};

const WindowCommand* findCommand(int code)
{
    for (const WindowCommand& command : windowCommands) {
        if (command.code == code) {
            return &command;
        }
    }
    return nullptr;
}

}

void GlutWindow::handleMenu(int code)
{
    const WindowCommand* command = findCommand(code);
    if (command == nullptr) {
        return;
    }
    if (command->capture == nullptr) {
        close();
        return;
    }
    // The counter advances whether or not the file can be written.
    const std::string fileName = nextFrameName() + command->extension;
    if (!capture(code, fileName)) {
        std::fprintf(stderr, "Cannot write the image file %s\n", fileName.c_str());
        std::fflush(stderr);
    }
}

std::string GlutWindow::nextFrameName()
{
    char name[16];
    std::snprintf(name, sizeof name, "%08d", frameCounter);
    // Wraps instead of overflowing, after 2147483647 captures.
    frameCounter = static_cast<int>(static_cast<unsigned int>(frameCounter) + 1u);
    return name;
}

bool GlutWindow::captureRGB(const std::string& fileName)
{
    return capture(captureColourCommand, fileName);
}

bool GlutWindow::captureZ(const std::string& fileName)
{
    return capture(captureDepthCommand, fileName);
}

bool GlutWindow::captureStencil(const std::string& fileName)
{
    return capture(captureStencilCommand, fileName);
}

bool GlutWindow::capture(int code, const std::string& fileName)
{
    if (windowId == -1) {
        return false;
    }
    glutSetWindow(windowId);
    return findCommand(code)->capture(*this, fileName);
}

void GlutWindow::attachCommandMenu()
{
    // The GLUT menu outlives the GLUT window, so a re-opened window gets the
    // same menu attached again.
    if (rightMenu.menuId == -1) {
        rightMenu.create(GlutMaster::menuCallback);
        for (const WindowCommand& command : windowCommands) {
            rightMenu.addEntry(command.menuLabel, command.code);
        }
    }
    rightMenu.attach();
}
