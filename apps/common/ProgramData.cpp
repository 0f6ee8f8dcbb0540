#include "ProgramData.h"

#include <Inventor/SoInput.h>

#include <filesystem>
#include <system_error>

void addProgramDataDirectory()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return;
    }
    // The build tree mirrors the installed layout: bin/ beside share/glutwin/.
    const std::filesystem::path data = executable.parent_path().parent_path() / "share" / "glutwin";
    SoInput::addDirectoryLast(data.string().c_str());
}
