/*
 * Finds a program's window settings by exact name in a fixed table, and ends the process with
 * status 2 for an unknown name.
 */
#include "Programs.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::array<ProgramWindow, 5> programs = {{
    {"clock", "Quorvel", 150, 150, 0, 0},
    {"cone_dragger", "Pelorus Chapter 15 Example 1", 400, 400, 10, 10},
    {"arrow_sliders", "Pelorus Chapter 15 Example 2", 400, 400, 10, 10},
    {"manip_picker", "Pelorus Chapter 15 Example 3", 400, 400, 10, 10},
    {"cube_sliders", "Pelorus Chapter 15 Example 4", 400, 400, 10, 10},
}};

}

const ProgramWindow& programWindow(const std::string& name)
{
    // Taken by reference, since the entry itself is returned and a copy would be gone by then.
    for (const ProgramWindow& program : programs) {
        if (name == program.name) {
            return program;
        }
    }
    std::fprintf(stderr, "bench: no program is called \"%s\"\n", name.c_str());
    std::exit(2);
}
