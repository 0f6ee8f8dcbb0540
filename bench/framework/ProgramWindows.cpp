/*
 * Looks up the program's entry, opens a window with its title and has its scene function fill it.
 */
#include "ProgramWindows.h"

#include "Programs.h"

#include <glutwin/GlutWindowInventor.h>

GlutWindowInventor& openProgramWindow(const std::string& program)
{
    const ProgramEntry& entry = programEntry(program);
    auto* opened = new GlutWindowInventor(entry.title, benchWindowSize, benchWindowSize, 10, 10, programDisplayMode);
    entry.showScene(*opened);
    return *opened;
}
