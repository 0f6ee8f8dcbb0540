/*
 * Serves assimp's file requests while a model is read. The model's own name leads to the
 * descriptor already open; other paths are noted in `paths_`, then looked up on disk. A failed
 * open also leaves its reason in `problem_`, whereas a failed Exists does not, since it only asks.
 */
#include "ModelFileSystem.h"

#include "ModelFileStream.h"
#include "RegularFileOpen.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>

ModelFileSystem::ModelFileSystem(std::string name, int descriptor, std::uint64_t size)
    : name_(std::move(name))
    , descriptor_(descriptor)
    , size_(size)
{}

void ModelFileSystem::lookedAt(const std::string& path) const
{
    // The model's own name is left out here. The list is mutable because the const Exists adds to
    // it too.
    if (path != name_ && std::find(paths_.begin(), paths_.end(), path) == paths_.end()) {
        paths_.push_back(path);
    }
}

bool ModelFileSystem::Exists(const char* path) const
{
    if (path == nullptr) {
        return false;
    }
    if (path == name_) {
        return true;
    }
    lookedAt(path);
    struct stat entry {};
    return stat(path, &entry) == 0 && S_ISREG(entry.st_mode);
}

char ModelFileSystem::getOsSeparator() const
{
    return '/';
}

Assimp::IOStream* ModelFileSystem::Open(const char* path, const char* mode)
{
    // assimp writes only when it exports, or logs to a file, neither of
    // which the viewer asks for.
    if (path == nullptr || mode == nullptr || std::strpbrk(mode, "wa+") != nullptr) {
        return nullptr;
    }
    if (path == name_) {
        // Each stream closes its descriptor, so it gets a duplicate and the caller's stays open.
        // The model can thus be opened more than once.
        const int copy = fcntl(descriptor_, F_DUPFD_CLOEXEC, 0);
        return copy < 0 ? nullptr : new ModelFileStream(copy, size_);
    }
    lookedAt(path);
    struct stat entry {};
    // A look before the open spares a device the open; stat's errno says
    // why a name leads nowhere.
    int descriptor = -1;
    if (stat(path, &entry) == 0) {
        if (S_ISREG(entry.st_mode)) {
            // The stat result goes along to the open, and its size becomes the stream's limit
            // below.
            descriptor = openRegularFile(path, entry);
        } else {
            // stat succeeded and set no error, so one is set here for the choice of message below
            // to find "not a regular file".
            errno = ENXIO;
        }
    }
    if (descriptor >= 0) {
        return new ModelFileStream(descriptor, static_cast<std::uint64_t>(entry.st_size));
    }
    // Only the first failure is kept. `errno` comes from stat, from the line above or from the
    // failed open, so no call that may change it belongs in between.
    if (problem_.empty()) {
        const std::string named = std::string("the file ") + path;
        if (errno == ENOENT || errno == ENOTDIR) {
            problem_ = named + " is not there";
        } else if (errno == ENXIO || errno == EISDIR) {
            problem_ = named + " is not a regular file";
        } else {
            problem_ = named + " cannot be read: " + std::strerror(errno);
        }
    }
    return nullptr;
}

void ModelFileSystem::Close(Assimp::IOStream* stream)
{
    delete stream;
}
