/*
 * Looks up a program by exact name, scanning the list from its start.
 */
#include "ProgramList.h"

#include <cstdio>
#include <cstdlib>
#include <string>

const ProgramEntry& programEntry(std::string_view name)
{
    for (const ProgramEntry& program : programs::all) {
        if (name == program.name) {
            return program;
        }
    }
    // Copied because a string_view need not end in a null.
    std::fprintf(stderr, "no program is called \"%s\"\n", std::string(name).c_str());
    std::exit(2);
}
