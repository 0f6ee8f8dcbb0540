/*
 * Looks through the arguments for a help request and, on finding one, writes a single text joined
 * from the caller's strings and the shared part, then exits; otherwise it returns having changed
 * nothing.
 */
#include "ProgramHelp.h"

#include "ProgramName.h"

#include <glutwin/StandardOutput.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* sharedHelp = "\n"
                                   "Options: -h or --help prints this text.\n"
                                   "Keys: Escape or q closes the window and ends the program.\n"
                                   "Right mouse button: the window's menu:\n"
                                   "  Save colour image, Save depth image, Save stencil image: the next\n"
                                   "    numbered .ppm file in the current directory;\n"
                                   "  Close window.\n"
                                   "Exit status: 1 when the window is closed, by a key, the menu or the\n"
                                   "  window manager (deliberately: every program ends so), 0 after --help;\n"
                                   "  1 after a line on standard error when standard output could not be\n"
                                   "  written.\n";

bool asksForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        // The whole argument must match, at any position after the program's name: "face.iv -h"
        // asks for help, "-help" does not.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

void answerHelp(int argc, char** argv, const char* synopsis, const char* description)
{
    if (!asksForHelp(argc, argv)) {
        return;
    }
    // The space depends on the synopsis: "[FILE]" gives "Usage: clock [FILE]", an empty one leaves
    // no trailing blank.
    StandardOutput::write("Usage: " + programName(argv[0]) + (*synopsis != '\0' ? " " : "") + synopsis + "\n\n"
                          + description + sharedHelp);
    // Exits through std::exit, so handlers registered earlier still run.
    std::exit(0);
}
