/*
 * Opens first and judges afterwards, by the descriptor, so the entry that is checked is the very
 * one the caller reads.
 */
#include "RegularFileOpen.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int openRegularFile(const char* path, struct stat& entry)
{
    entry = {};
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        return -1;
    }
    int error = 0;
    if (fstat(descriptor, &entry) != 0) {
        error = errno;
    } else if (!S_ISREG(entry.st_mode)) {
        error = S_ISDIR(entry.st_mode) ? EISDIR : ENXIO;
    } else {
        const int flags = fcntl(descriptor, F_GETFL);
        if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0) {
            error = errno;
        }
    }
    // close may change errno, so the first failure's code waits in `error` and is put back
    // afterwards.
    if (error != 0) {
        close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}
