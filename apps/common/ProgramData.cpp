#include "ProgramData.h"

#include <filesystem>
#include <system_error>

namespace {

bool workingFolderHasEntry(const std::string& name)
{
    std::error_code error;
    // symlink_status: a link that leads nowhere is an entry of that name too.
    const std::filesystem::file_status status = std::filesystem::symlink_status(name, error);
    // Anything but a plain "no such entry" (a working folder that cannot be
    // searched, say) leaves the open to fail on the name as it stands.
    return status.type() != std::filesystem::file_type::not_found;
}

} // namespace

std::string programDataFile(const std::string& bareName)
{
    if (workingFolderHasEntry(bareName)) {
        return bareName;
    }
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return bareName;
    }
    const std::filesystem::path data = executable.parent_path().parent_path() / "share" / "glutwin" / bareName;
    return std::filesystem::exists(data, error) ? data.string() : bareName;
}
