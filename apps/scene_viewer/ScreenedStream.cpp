#include "ScreenedStream.h"

#include <cerrno>
#include <utility>

namespace {

struct Source {
    ScreenedBytes& bytes;
    std::function<void(std::uint64_t)> passed;
};

ssize_t readSource(void* cookie, char* buffer, std::size_t size)
{
    auto* source = static_cast<Source*>(cookie);
    const long got = source->bytes.read(buffer, size);
    if (got >= 0 && source->passed) {
        source->passed(source->bytes.fileBytesRead());
    }
    return got;
}

int closeSource(void* cookie)
{
    delete static_cast<Source*>(cookie);
    return 0;
}

} // namespace

ScreenedStream::ScreenedStream(ScreenedBytes& bytes, std::function<void(std::uint64_t)> passed)
{
    auto* source = new Source{bytes, std::move(passed)};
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

ScreenedStream::~ScreenedStream()
{
    if (stream_ != nullptr) {
        std::fclose(stream_);
    }
}
