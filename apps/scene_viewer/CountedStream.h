#ifndef APPS_SCENE_VIEWER_COUNTEDSTREAM_H
#define APPS_SCENE_VIEWER_COUNTEDSTREAM_H

#include <cstdint>
#include <cstdio>
#include <functional>

// The scene file's bytes as a stream for Coin's reader, telling after each
// read how far into the file it has got. A gzip-compressed file is
// decompressed on the way, and its count is of the compressed bytes, so that
// the count ends at the file's size either way. Owns the stream and the copy
// of the descriptor behind it; destroy it only after the SoInput that reads
// it, since Coin does not close a stream it was handed.
class CountedStream {
public:
    // Reads `descriptor` from its current offset; `passed` is given the bytes
    // of the file read so far.
    CountedStream(int descriptor, std::function<void(std::uint64_t)> passed);
    ~CountedStream();
    CountedStream(const CountedStream&) = delete;
    CountedStream& operator=(const CountedStream&) = delete;

    // Null, with errno set, when there can be none.
    std::FILE* stream() const { return stream_; }

private:
    std::FILE* stream_ = nullptr;
};

#endif
