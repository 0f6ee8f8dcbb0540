// scene_viewer reads what a downloaded scene names. Coin opens the image
// files of its textures by name, with fopen, and so do the image library's
// readers: an Inventor Texture2's while the file is read, a VRML
// ImageTexture's when its shape is first drawn. A FIFO named there would
// block the viewer for good, before or inside its first frame, and a device
// such as /dev/zero would never end. So in this program fopen for reading
// opens nothing but regular files, and does not block on the way; every
// other mode is left to the C library. (The scene file and the files it
// includes are opened and checked by the viewer itself; Coin reads an
// included file from a pipe that the viewer fills, IncludedFileFeed, which
// this fopen opens for Coin's open of it alone.)

#include "IncludedFileFeed.h"
#include "RegularFileOpen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

using Fopen = std::FILE* (*)(const char*, const char*);

bool readsOnly(const char* mode)
{
    return mode != nullptr && mode[0] == 'r' && std::strchr(mode, '+') == nullptr;
}

std::FILE* openRegularStream(const char* path, const char* mode)
{
    struct stat entry {};
    const int descriptor = openRegularFile(path, entry);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* stream = fdopen(descriptor, mode);
    if (stream == nullptr) {
        const int error = errno;
        close(descriptor);
        errno = error;
    }
    return stream;
}

std::FILE* guardedOpen(const char* name, const char* path, const char* mode)
{
    if (path != nullptr && readsOnly(mode) && !IncludedFileFeed::isBeingOpened(path)) {
        return openRegularStream(path, mode);
    }
    const auto next = reinterpret_cast<Fopen>(dlsym(RTLD_NEXT, name));
    return next == nullptr ? nullptr : next(path, mode);
}

} // namespace

extern "C" std::FILE* fopen(const char* path, const char* mode)
{
    return guardedOpen("fopen", path, mode);
}

extern "C" std::FILE* fopen64(const char* path, const char* mode)
{
    return guardedOpen("fopen64", path, mode);
}
