#include "SceneFileEntry.h"

#include "RegularFileOpen.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::string kindProblem(const struct stat& entry)
{
    if (S_ISDIR(entry.st_mode)) {
        return "is a folder, not a scene file";
    }
    // A FIFO or a device would block or never end.
    if (!S_ISREG(entry.st_mode)) {
        return "is not a regular file";
    }
    if (entry.st_size == 0) {
        return "is empty";
    }
    return "";
}

std::string openProblem(int error)
{
    if (error == ENOENT) {
        return std::string(SceneFileEntry::missing);
    }
    if (error == EACCES) {
        return std::string("cannot be read: ") + std::strerror(error);
    }
    return std::string("cannot be opened: ") + std::strerror(error);
}

} // namespace

SceneFileEntry::SceneFileEntry(const std::string& path)
{
    // The first look by name only spares devices the side effects of an
    // open (a tape rewinds, a terminal may become ours); the open descriptor
    // has the last word, since the name may change in between.
    struct stat entry {};
    if (stat(path.c_str(), &entry) != 0) {
        problem_ = openProblem(errno);
        return;
    }
    if (!S_ISREG(entry.st_mode)) {
        problem_ = kindProblem(entry);
        return;
    }
    // The descriptor has the last word: a FIFO put in the file's place does
    // not hold the open until a writer comes.
    descriptor_ = openRegularFile(path.c_str(), entry);
    if (descriptor_ < 0) {
        problem_ = errno == EISDIR || errno == ENXIO ? kindProblem(entry) : openProblem(errno);
        return;
    }
    problem_ = kindProblem(entry);
    if (!problem_.empty()) {
        close(descriptor_);
        descriptor_ = -1;
        return;
    }
    device_ = entry.st_dev;
    inode_ = entry.st_ino;
    size_ = static_cast<std::uint64_t>(entry.st_size);
    unsigned char magic[2] = {0, 0};
    gzipped_ = pread(descriptor_, magic, 2, 0) == 2 && magic[0] == 0x1f && magic[1] == 0x8b;
}

SceneFileEntry::~SceneFileEntry()
{
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
}

SceneFileEntry::SceneFileEntry(SceneFileEntry&& other) noexcept
    : problem_(std::move(other.problem_))
    , descriptor_(std::exchange(other.descriptor_, -1))
    , device_(other.device_)
    , inode_(other.inode_)
    , size_(other.size_)
    , gzipped_(other.gzipped_)
{}

bool SceneFileEntry::sameFileAs(const SceneFileEntry& other) const
{
    return problem_.empty() && other.problem_.empty() && device_ == other.device_ && inode_ == other.inode_;
}
