#include "CountedStream.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <unistd.h>
#include <zlib.h>

namespace {

struct Source {
    gzFile file;
    std::function<void(std::uint64_t)> passed;
};

ssize_t readSource(void* cookie, char* buffer, std::size_t size)
{
    auto* source = static_cast<Source*>(cookie);
    const int got = gzread(source->file, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
    if (got < 0) {
        errno = EIO;
        return -1;
    }
    if (source->passed) {
        // Without the input that zlib holds but has not used yet.
        source->passed(static_cast<std::uint64_t>(gzoffset(source->file)));
    }
    return got;
}

int closeSource(void* cookie)
{
    auto* source = static_cast<Source*>(cookie);
    const int status = gzclose(source->file);
    delete source;
    return status == Z_OK ? 0 : -1;
}

} // namespace

CountedStream::CountedStream(int descriptor, std::function<void(std::uint64_t)> passed)
{
    // zlib reads a file without gzip's header as it is, and closes the
    // descriptor it was given.
    const int copy = dup(descriptor);
    if (copy < 0) {
        return;
    }
    const gzFile file = gzdopen(copy, "rb");
    if (file == nullptr) {
        close(copy);
        errno = ENOMEM;
        return;
    }
    auto* source = new Source{file, std::move(passed)};
    // Coin decompresses only a stream with a descriptor of a regular file
    // behind it (fileno, fstat); this one has none, so Coin takes its bytes
    // as they come, and never seeks in it.
    stream_ = fopencookie(source, "rb", {readSource, nullptr, nullptr, closeSource});
    if (stream_ == nullptr) {
        const int error = errno;
        closeSource(source);
        errno = error;
    }
}

CountedStream::~CountedStream()
{
    if (stream_ != nullptr) {
        std::fclose(stream_);
    }
}
