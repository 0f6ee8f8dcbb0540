/*
 * Gives out a file's bytes through zlib, so that plain and gzip-compressed files take one path,
 * and settles in the constructor, from the first line, whether they are binary. Text goes through
 * the screening block by block as read() hands it out, and finish() puts the rest through the same
 * screening before asking it for the verdict, so finish() belongs after the last read(). Binary
 * data skips the screening and is cut off at the length that the constructor measured.
 */
#include "ScreenedBytes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t blockBytes = 64 * 1024;

// Coin reads the first line without its NUL bytes, however many.
bool isBinaryHeader(const char* bytes, std::size_t count)
{
    std::string firstLine;
    for (std::size_t i = 0; i < count && bytes[i] != '\n'; ++i) {
        if (bytes[i] != '\0') {
            firstLine += bytes[i];
        }
    }
    return firstLine.rfind("#Inventor", 0) == 0 && firstLine.find("binary") != std::string::npos;
}

int readSome(gzFile file, char* buffer, std::size_t size)
{
    return gzread(file, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

} // namespace

ScreenedBytes::ScreenedBytes(int descriptor, const std::function<void(std::uint64_t)>& measured)
    : screening_(deepestNestingAllowed())
{
    // zlib reads a file without gzip's header as it is, and closes the
    // descriptor it was given.
    const int copy = dup(descriptor);
    struct stat entry {};
    // The copy shares its file offset with the caller's descriptor, so this seek moves both;
    // without it zlib would begin wherever the caller had stopped.
    if (copy < 0 || fstat(copy, &entry) != 0 || lseek(copy, 0, SEEK_SET) != 0) {
        openProblem_ = std::string("cannot be read: ") + std::strerror(errno);
        if (copy >= 0) {
            close(copy);
        }
        return;
    }
    file_ = gzdopen(copy, "rb");
    if (file_ == nullptr) {
        // A failed gzdopen leaves the descriptor open, so it is closed here; after a success
        // gzclose does that.
        close(copy);
        openProblem_ = std::string("cannot be read: ") + std::strerror(ENOMEM);
        return;
    }
    // A first line longer than this is no header of Coin's, whose binary
    // input GuardedInput then refuses.
    char header[4096];
    const int got = readSome(file_, header, sizeof header);
    binary_ = got > 0 && isBinaryHeader(header, static_cast<std::size_t>(got));
    // Not compressed, so the file's size is the length.
    if (binary_ && gzdirect(file_) != 0) {
        length_ = static_cast<std::uint64_t>(entry.st_size);
    } else if (binary_) {
        // Only reading it through tells how long it is.
        std::vector<char> block(blockBytes);
        // The header block is already consumed, so it counts too: 4096 + 65536 + 100 bytes make
        // 69732.
        length_ = static_cast<std::uint64_t>(got);
        int more = 0;
        while ((more = readSome(file_, block.data(), block.size())) > 0) {
            length_ += static_cast<std::uint64_t>(more);
            if (measured) {
                measured(fileBytesRead());
            }
        }
    }
    // Back to the start, so that read() gives the header bytes again.
    if (gzrewind(file_) != 0) {
        openProblem_ = "cannot be read: " + std::string(std::strerror(errno));
    }
}

ScreenedBytes::~ScreenedBytes()
{
    if (file_ != nullptr) {
        gzclose(file_);
    }
}

std::uint64_t ScreenedBytes::fileBytesRead() const
{
    // Without the input that zlib holds but has not used yet.
    return file_ == nullptr ? 0 : static_cast<std::uint64_t>(gzoffset(file_));
}

long ScreenedBytes::read(char* buffer, std::size_t size)
{
    if (failed_ || file_ == nullptr) {
        errno = EIO;
        return -1;
    }
    // With a length of 100 and 96 given, a request for 64 becomes 4 and the next one 0, which is
    // the end, even if the file has grown.
    const std::size_t wanted = binary_ ? static_cast<std::size_t>(std::min<std::uint64_t>(size, length_ - given_))
                                       : size;
    if (wanted == 0) {
        return 0;
    }
    const int got = readSome(file_, buffer, wanted);
    if (got < 0) {
        errno = EIO;
        return -1;
    }
    if (!binary_ && !screening_.take(buffer, static_cast<std::size_t>(got))) {
        failed_ = true;
        errno = EIO;
        return -1;
    }
    given_ += static_cast<std::uint64_t>(got);
    return got;
}

std::string ScreenedBytes::finish()
{
    if (binary_ || file_ == nullptr) {
        return "";
    }
    std::vector<char> block(blockBytes);
    int got = 0;
    // The result of take() is ignored on purpose: the loop runs to the end of the file even after
    // a failed block.
    while ((got = readSome(file_, block.data(), block.size())) > 0) {
        screening_.take(block.data(), static_cast<std::size_t>(got));
    }
    return screening_.problem();
}
