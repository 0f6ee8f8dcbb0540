/*
 * Opens a regular, non-empty file and keeps its descriptor with the facts read from it, or keeps a
 * reason and the descriptor -1. The constructor looks at the name, opens it and then judges the
 * result; copiedToMemory and duplicate start from the open descriptor, never from the name. Both
 * hand on the device and inode, which is how sameFileAs knows a copy for the same file. Each entry
 * closes the descriptor it holds, so no two may hold the same number.
 */
#include "SceneFileEntry.h"

#include "RegularFileOpen.h"
#include "WholeWrite.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string kindProblem(const struct stat& entry)
{
    // A folder is not a regular file either, so it is tested first to get its own message; the
    // size counts only for a regular file.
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
        // SceneReload compares a problem with this text to tell a removed file from other
        // failures.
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
        // An entry with a problem holds no descriptor, so nothing can read a refused file through
        // it.
        close(descriptor_);
        descriptor_ = -1;
        return;
    }
    device_ = entry.st_dev;
    inode_ = entry.st_ino;
    size_ = static_cast<std::uint64_t>(entry.st_size);
    unsigned char magic[2] = {0, 0};
    // A one-byte file makes pread return 1 and counts as not compressed.
    gzipped_ = pread(descriptor_, magic, 2, 0) == 2 && magic[0] == 0x1f && magic[1] == 0x8b;
}

SceneFileEntry::~SceneFileEntry()
{
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
}

// The source is left with -1, or its destructor would close a descriptor that this entry still
// uses.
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
    // Entries that failed to open all have device and inode 0, and would match each other without
    // the test of their problems.
    return problem_.empty() && other.problem_.empty() && device_ == other.device_ && inode_ == other.inode_;
}

std::string SceneFileEntry::identityNow() const
{
    struct stat entry {};
    // Asks the descriptor anew at each call; for a copy in memory that describes the memory file,
    // not its source.
    if (descriptor_ < 0 || fstat(descriptor_, &entry) != 0) {
        return "";
    }
    return std::to_string(entry.st_dev) + ":" + std::to_string(entry.st_ino) + " " + std::to_string(entry.st_size)
        + " bytes, changed " + std::to_string(entry.st_mtim.tv_sec) + "." + std::to_string(entry.st_mtim.tv_nsec);
}

SceneFileEntry SceneFileEntry::copiedToMemory() const
{
    SceneFileEntry copy;
    copy.device_ = device_;
    copy.inode_ = inode_;
    // Without MFD_ALLOW_SEALING the seals below would be refused.
    copy.descriptor_ = memfd_create("scene", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (copy.descriptor_ < 0) {
        copy.problem_ = std::string("cannot be read: ") + std::strerror(errno);
        return copy;
    }
    std::vector<char> block(64 * 1024);
    std::uint64_t copied = 0;
    while (copied < size_) {
        // Stops at the size seen on opening, even if the file has grown: 150000 bytes are asked
        // for as 65536, 65536 and 18928.
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), size_ - copied));
        const ssize_t got = pread(descriptor_, block.data(), wanted, static_cast<off_t>(copied));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means that the file has shrunk since it was opened: what was copied so far is kept,
        // and only a negative result is a problem.
        if (got <= 0) {
            if (got < 0) {
                copy.problem_ = std::string("cannot be read: ") + std::strerror(errno);
            }
            break;
        }
        if (!writeWhole(copy.descriptor_, std::string(block.data(), static_cast<std::size_t>(got)))) {
            copy.problem_ = std::string("cannot be read: ") + std::strerror(errno);
            break;
        }
        copied += static_cast<std::uint64_t>(got);
    }
    if (copy.problem_.empty() && copied == 0) {
        copy.problem_ = "is empty";
    }
    // Sealed after the last write, since F_SEAL_WRITE refuses any later one; F_SEAL_SEAL then
    // fixes the set of seals.
    if (copy.problem_.empty()
        && fcntl(copy.descriptor_, F_ADD_SEALS, F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE) != 0) {
        copy.problem_ = std::string("cannot be read: ") + std::strerror(errno);
    }
    if (!copy.problem_.empty()) {
        close(copy.descriptor_);
        copy.descriptor_ = -1;
        return copy;
    }
    copy.size_ = copied;
    unsigned char magic[2] = {0, 0};
    copy.gzipped_ = pread(copy.descriptor_, magic, 2, 0) == 2 && magic[0] == 0x1f && magic[1] == 0x8b;
    return copy;
}

SceneFileEntry SceneFileEntry::duplicate() const
{
    SceneFileEntry copy;
    copy.problem_ = problem_;
    copy.device_ = device_;
    copy.inode_ = inode_;
    copy.size_ = size_;
    copy.gzipped_ = gzipped_;
    if (descriptor_ >= 0) {
        // A number of its own lets both destructors close without harming the other entry.
        copy.descriptor_ = fcntl(descriptor_, F_DUPFD_CLOEXEC, 0);
        if (copy.descriptor_ < 0) {
            copy.problem_ = std::string("cannot be read: ") + std::strerror(errno);
        }
    }
    return copy;
}
