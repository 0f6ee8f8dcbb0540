// The window's commands: the default handleMenu, the right-button menu that
// issues them, and the frame captures they run.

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

}

void GlutWindow::handleMenu(int command)
{
    bool (GlutWindow::*capture)(const std::string&) = nullptr;
    switch (command) {
    case closeCommand:
        close();
        return;
    case captureColourCommand:
        capture = &GlutWindow::captureRGB;
        break;
    case captureDepthCommand:
        capture = &GlutWindow::captureZ;
        break;
    case captureStencilCommand:
        capture = &GlutWindow::captureStencil;
        break;
    default:
        return;
    }
    // The counter advances whether or not the file can be written.
    const std::string fileName = nextFrameName() + ".ppm";
    if (!(this->*capture)(fileName)) {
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
    if (windowId == -1) {
        return false;
    }
    glutSetWindow(windowId);
    return captureInto<ZylFrameBufferRGB>(*this, fileName);
}

bool GlutWindow::captureZ(const std::string& fileName)
{
    if (windowId == -1) {
        return false;
    }
    glutSetWindow(windowId);
    return captureInto<ZylFrameBufferZ<GLuint, GL_UNSIGNED_INT>>(*this, fileName);
}

bool GlutWindow::captureStencil(const std::string& fileName)
{
    if (windowId == -1) {
        return false;
    }
    glutSetWindow(windowId);
    return captureInto<ZylFrameBufferStencil<GLubyte, GL_UNSIGNED_BYTE>>(*this, fileName);
}

void GlutWindow::attachCommandMenu()
{
    // The GLUT menu outlives the GLUT window, so a re-opened window gets the
    // same menu attached again.
    if (rightMenu.menuId == -1) {
        rightMenu.create(GlutMaster::menuCallback);
        rightMenu.addEntry("Save colour image", captureColourCommand);
        rightMenu.addEntry("Save depth image", captureDepthCommand);
        rightMenu.addEntry("Save stencil image", captureStencilCommand);
        rightMenu.addEntry("Close window", closeCommand);
    }
    rightMenu.attach();
}
