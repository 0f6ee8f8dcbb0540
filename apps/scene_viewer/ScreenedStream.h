#ifndef APPS_SCENE_VIEWER_SCREENEDSTREAM_H
#define APPS_SCENE_VIEWER_SCREENEDSTREAM_H

#include "ScreenedBytes.h"

#include <cstdint>
#include <cstdio>
#include <functional>

// The scene file's bytes (ScreenedBytes.h) as a stream for Coin's reader,
// telling after each read how far into the file it has got; the count is
// of the file's own bytes, compressed or not, so that it ends at the file's
// size either way. Owns the stream; destroy it only after the SoInput that
// reads it, since Coin does not close a stream it was handed.
class ScreenedStream {
public:
    // `bytes` must outlive the stream; `passed` is given the bytes of the
    // file read so far.
    ScreenedStream(ScreenedBytes& bytes, std::function<void(std::uint64_t)> passed);
    ~ScreenedStream();
    ScreenedStream(const ScreenedStream&) = delete;
    ScreenedStream& operator=(const ScreenedStream&) = delete;

    // Null, with errno set, when there can be none.
    std::FILE* stream() const { return stream_; }

private:
    std::FILE* stream_ = nullptr;
};

#endif
