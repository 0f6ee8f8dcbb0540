/*
 * Picks a program's path from the environment or the build, an empty variable counting as unset,
 * and cuts paths to their file name.
 */
#include "ProgramUnderTest.h"

#include <cstdlib>
#include <filesystem>

namespace e2e {

std::string programUnderTest(const char* variable, const std::string& builtPath)
{
    const char* named = std::getenv(variable);
    return named != nullptr && *named != '\0' ? named : builtPath;
}

std::string programNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

}
