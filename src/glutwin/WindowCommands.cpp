// The window's commands: the default handleMenu, the right-button menu that
// issues them, and the frame captures they run, all read from one table.

#include "glutwin/GlutWindow.h"

#include "glutwin/GlutMaster.h"
#include "glutwin/StandardOutput.h"
#include "zyl/NewFileWriter.h"
#include "zyl/framebuffer.h"

#include <GL/glut.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace {

// Creates fileName new, redraws, reads the buffer into a snapshot of the given
// kind and writes it: 0 on success, otherwise the errno of the failure, and
// no file is left behind. Only handleDisplay runs, so nothing swaps the
// buffers and the snapshot reads what it has just drawn (from the back buffer
// of a double-buffered window).
template <typename Snapshot, void (Snapshot::*writeFile)(std::ostream&)>
int captureInto(GlutWindow& window, const std::string& fileName)
{
    // Created before the redraw, so that a name that is taken costs none.
    zyl::NewFileWriter file(fileName);
    const int error = file.create();
    if (error != 0) {
        return error;
    }
    window.handleDisplay();
    Snapshot snapshot;
    snapshot.read();
    return file.write([&snapshot](std::ostream& out) { (snapshot.*writeFile)(out); });
}

// How many taken names a capture command passes over before it gives up.
constexpr int nameTries = 10000;

struct WindowCommand {
    int code;
    const char* menuLabel;
    // Null for the commands that capture nothing.
    int (*capture)(GlutWindow& window, const std::string& fileName);
    const char* extension;
    // The start of the line on standard output that names the saved file.
    const char* savedLabel;
    // In every window's menu; otherwise only in the menus that offer it.
    bool alwaysOffered;
};

using DepthSnapshot = ZylFrameBufferZ<GLuint, GL_UNSIGNED_INT>;
using StencilSnapshot = ZylFrameBufferStencil<GLubyte, GL_UNSIGNED_BYTE>;

// In menu order. The depth and stencil files are PGM, and keep the ".ppm"
// extension all the same.
const WindowCommand windowCommands[] = {
    {GlutWindow::captureColourCommand, "Save colour image",
     captureInto<ZylFrameBufferRGB, &ZylFrameBufferRGB::writePPM>, ".ppm", "Saved colour image", true},
    {GlutWindow::captureDepthCommand, "Save depth image", captureInto<DepthSnapshot, &DepthSnapshot::writePPM>, ".ppm",
     "Saved depth image", true},
    {GlutWindow::captureStencilCommand, "Save stencil image", captureInto<StencilSnapshot, &StencilSnapshot::writePPM>,
     ".ppm", "Saved stencil image", true},
    {GlutWindow::capturePNGCommand, "Save PNG image", captureInto<ZylFrameBufferRGB, &ZylFrameBufferRGB::writePNG>,
     ".png", "Saved colour image", false},
    {GlutWindow::closeCommand, "Close window", nullptr, nullptr, nullptr, true},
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
    if (command == nullptr || !offers(code) || windowId == -1) {
        return;
    }
    if (command->capture == nullptr) {
        close();
        return;
    }
    // The counter advances past every name tried, whether or not its file
    // could be written.
    std::string fileName;
    int error = EEXIST;
    for (int tries = 0; tries < nameTries && error == EEXIST; ++tries) {
        fileName = nextFrameName() + command->extension;
        error = capture(code, fileName);
    }
    if (error == 0) {
        StandardOutput::write(std::string(command->savedLabel) + " " + fileName + "\n");
    } else if (error == EEXIST) {
        std::fprintf(stderr, "Cannot write the image file %s: the %d names up to it are all taken\n", fileName.c_str(),
                     nameTries);
    } else {
        std::fprintf(stderr, "Cannot write the image file %s: %s\n", fileName.c_str(), std::strerror(error));
    }
    std::fflush(stderr);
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
    errno = capture(captureColourCommand, fileName);
    return errno == 0;
}

bool GlutWindow::captureZ(const std::string& fileName)
{
    errno = capture(captureDepthCommand, fileName);
    return errno == 0;
}

bool GlutWindow::captureStencil(const std::string& fileName)
{
    errno = capture(captureStencilCommand, fileName);
    return errno == 0;
}

bool GlutWindow::capturePNG(const std::string& fileName)
{
    errno = capture(capturePNGCommand, fileName);
    return errno == 0;
}

int GlutWindow::capture(int code, const std::string& fileName)
{
    if (windowId == -1) {
        return ENODEV;
    }
    glutSetWindow(windowId);
    return findCommand(code)->capture(*this, fileName);
}

void GlutWindow::attachCommandMenu()
{
    commandMenuAttached = true;
    if (windowId == -1) {
        return;
    }
    glutSetWindow(windowId);
    // The menu outlives the GLUT window, so a re-opened window gets the same
    // menu attached again.
    if (!rightMenu.created()) {
        rightMenu.create(GlutMaster::menuCallback);
        for (const WindowCommand& command : windowCommands) {
            if (offers(command.code)) {
                rightMenu.addEntry(command.menuLabel, command.code);
            }
        }
    }
    rightMenu.attach();
    realiseWantedMenus();
}

void GlutWindow::detachCommandMenu()
{
    commandMenuAttached = false;
    if (windowId == -1) {
        return;
    }
    glutSetWindow(windowId);
    rightMenu.detach();
}

void GlutWindow::offerCommand(int code)
{
    const WindowCommand* offered = findCommand(code);
    if (offered == nullptr || offers(code)) {
        return;
    }
    offeredCommands.push_back(code);
    // A menu not made yet lists the command when it is.
    if (!rightMenu.created()) {
        return;
    }
    // The window's commands come first in its menu, in the table's order.
    int place = 0;
    for (const WindowCommand* command = windowCommands; command != offered; ++command) {
        place += offers(command->code) ? 1 : 0;
    }
    rightMenu.insertEntry(place, offered->menuLabel, code);
}

bool GlutWindow::offers(int code) const
{
    const WindowCommand* command = findCommand(code);
    return command != nullptr
        && (command->alwaysOffered
            || std::find(offeredCommands.begin(), offeredCommands.end(), code) != offeredCommands.end());
}
