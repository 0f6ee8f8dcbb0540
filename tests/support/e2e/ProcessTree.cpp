/*
 * Answers questions about a process by reading its /proc entries, where a folder that cannot be
 * opened gives an empty listing instead of an exception.
 */
#include "ProcessTree.h"

#include <filesystem>
#include <fstream>

namespace e2e {

namespace {

std::filesystem::path procPath(pid_t pid)
{
    return std::filesystem::path("/proc") / std::to_string(pid);
}

std::filesystem::path executableOf(pid_t pid)
{
    std::error_code error;
    return std::filesystem::read_symlink(procPath(pid) / "exe", error);
}

} // namespace

std::vector<pid_t> childProcesses(pid_t pid)
{
    std::vector<pid_t> children;
    std::error_code error;
    // The kernel lists children per thread, under the thread that started them, so the lists of
    // all threads are joined.
    for (const auto& thread : std::filesystem::directory_iterator(procPath(pid) / "task", error)) {
        std::ifstream listed(thread.path() / "children");
        for (pid_t child = 0; listed >> child;) {
            children.push_back(child);
        }
    }
    return children;
}

pid_t workingProcess(pid_t pid)
{
    const std::filesystem::path executable = executableOf(pid);
    for (const pid_t child : childProcesses(pid)) {
        // Unreadable links give empty paths, which would compare equal to each other; the empty
        // check prevents that false match.
        if (!executable.empty() && executableOf(child) == executable) {
            return child;
        }
    }
    return pid;
}

bool holdsOpen(pid_t pid, const std::string& path)
{
    // The link holds an absolute path, so a relative one is completed first. Symbolic links in
    // `path` are not resolved here.
    const std::filesystem::path wanted = std::filesystem::absolute(path).lexically_normal();
    std::error_code error;
    for (const auto& descriptor : std::filesystem::directory_iterator(procPath(pid) / "fd", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(descriptor.path(), unreadable) == wanted) {
            return true;
        }
    }
    return false;
}

} // namespace e2e
