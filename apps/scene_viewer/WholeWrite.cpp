/*
 * Loops over write until the whole text has gone out, moving past what each call took.
 */
#include "WholeWrite.h"

#include <cerrno>
#include <cstddef>
#include <unistd.h>

bool writeWhole(int descriptor, const std::string& text)
{
    const char* rest = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, rest, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A return of 0 counts as failure too; otherwise the loop could spin without progress.
        if (written <= 0) {
            return false;
        }
        rest += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}
