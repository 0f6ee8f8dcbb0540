#include "zyl/internal/FileDescriptorBuffer.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace zyl {

namespace {

// A megabyte-sized image goes out in a few dozen writes.
constexpr std::size_t bufferSize = 64 * 1024;

}

FileDescriptorBuffer::FileDescriptorBuffer(int fd)
    : descriptor(fd)
    , buffer(new char[bufferSize])
{
    setp(buffer.get(), buffer.get() + bufferSize);
}

FileDescriptorBuffer::int_type FileDescriptorBuffer::overflow(int_type ch)
{
    if (!drain()) {
        return traits_type::eof();
    }
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return traits_type::not_eof(ch);
    }
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

int FileDescriptorBuffer::sync()
{
    return drain() ? 0 : -1;
}

bool FileDescriptorBuffer::drain()
{
    if (firstError != 0) {
        return false;
    }
    const char* next = pbase();
    while (next < pptr()) {
        const ssize_t written = write(descriptor, next, static_cast<std::size_t>(pptr() - next));
        if (written == -1) {
            if (errno == EINTR) {
                continue;
            }
            firstError = errno;
            return false;
        }
        // A file that takes only part of a write, as one near its size limit
        // does, refuses the rest with the reason on the next write.
        next += written;
    }
    setp(buffer.get(), buffer.get() + bufferSize);
    return true;
}

}
