#include "ProgramWindow.h"

ProgramWindow::ProgramWindow(const ProgramEntry& program)
    : GlutWindowInventor(program.title, program.width, program.height, program.x, program.y, programDisplayMode)
{
    // The base window is already constructed here, so the scene function can use it.
    program.showScene(*this);
}
