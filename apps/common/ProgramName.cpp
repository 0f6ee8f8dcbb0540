/*
 * Cuts a path after its last slash: "bin/clock" gives "clock".
 */
#include "ProgramName.h"

#include <cstring>

std::string programName(const char* argv0)
{
    const char* slash = std::strrchr(argv0, '/');
    return slash != nullptr ? slash + 1 : argv0;
}
