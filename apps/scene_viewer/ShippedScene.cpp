/*
 * Prefers the bare scene name when such an entry exists, then a path derived from the running
 * executable's location.
 */
#include "ShippedScene.h"

#include <filesystem>
#include <system_error>

std::string shippedScenePath()
{
    std::error_code error;
    // symlink_status does not follow links, so a dangling one also counts as existing.
    if (std::filesystem::exists(std::filesystem::symlink_status(shippedSceneName, error))) {
        return shippedSceneName;
    }
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return shippedSceneName;
    }
    // The build tree mirrors the installed layout: bin/ beside share/glutwin/.
    return (executable.parent_path().parent_path() / "share" / "glutwin" / shippedSceneName).string();
}
