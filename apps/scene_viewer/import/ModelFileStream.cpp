/*
 * Gives assimp a read-only view of an open descriptor. Read, Seek and Tell share `offset_`, which
 * stays between 0 and `size_`, the size given at construction; the descriptor's own position is
 * not used.
 */
#include "ModelFileStream.h"

#include <cerrno>
#include <unistd.h>

ModelFileStream::ModelFileStream(int descriptor, std::uint64_t size)
    : descriptor_(descriptor)
    , size_(size)
{}

ModelFileStream::~ModelFileStream()
{
    close(descriptor_);
}

size_t ModelFileStream::Read(void* buffer, size_t size, size_t count)
{
    if (size == 0 || count == 0 || offset_ >= size_) {
        return 0;
    }
    // Whole items only, as fread gives them, and none past the size the
    // file had when it was opened.
    const std::uint64_t wanted = std::min<std::uint64_t>((size_ - offset_) / size, count) * size;
    std::uint64_t done = 0;
    // pread may give less than asked, so the rest is asked for again. With 10 bytes left, 3 items
    // of 4 bytes come down to 2 items, 8 bytes wanted.
    while (done < wanted) {
        const ssize_t got = pread(descriptor_, static_cast<char*>(buffer) + done, wanted - done,
                                  static_cast<off_t>(offset_ + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<std::uint64_t>(got);
    }
    // After an early end the offset also moves past the bytes of a broken item, though the count
    // returned leaves that item out.
    offset_ += done;
    return static_cast<size_t>(done / size);
}

size_t ModelFileStream::Write(const void*, size_t, size_t)
{
    return 0;
}

aiReturn ModelFileStream::Seek(size_t offset, aiOrigin origin)
{
    std::uint64_t base = 0;
    if (origin == aiOrigin_CUR) {
        base = offset_;
    } else if (origin == aiOrigin_END) {
        base = size_;
    }
    // Testing `offset` alone first keeps the sum from wrapping round for huge values, such as a
    // negative offset turned unsigned. Seeking to the very end is allowed.
    if (offset > size_ || base + offset > size_) {
        return aiReturn_FAILURE;
    }
    offset_ = base + offset;
    return aiReturn_SUCCESS;
}

size_t ModelFileStream::Tell() const
{
    return static_cast<size_t>(offset_);
}

size_t ModelFileStream::FileSize() const
{
    return static_cast<size_t>(size_);
}

void ModelFileStream::Flush() {}
