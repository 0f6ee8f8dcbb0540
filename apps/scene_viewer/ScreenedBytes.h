#ifndef APPS_SCENE_VIEWER_SCREENEDBYTES_H
#define APPS_SCENE_VIEWER_SCREENEDBYTES_H

#include "SceneScreening.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <zlib.h>

// A scene file's bytes as Coin's reader is given them, decompressed on the
// way when the file is compressed with gzip. In an ASCII file each block is
// checked (SceneScreening.h) before it is given out, so that Coin reads
// exactly the bytes that were checked, however the file changes meanwhile:
// a download still being written grows while the viewer reads it. A binary
// file, whose bytes the checks cannot follow, ends at the length it had
// when it was opened; GuardedInput measures the counts it holds against
// that. Owns a copy of the descriptor. One thread at a time.
class ScreenedBytes {
public:
    // Reads `descriptor`, a regular file, from its start. `measured`, when
    // given, is told after each block how many of the file's own bytes the
    // measuring of a compressed binary file has read.
    explicit ScreenedBytes(int descriptor, const std::function<void(std::uint64_t)>& measured = {});
    ~ScreenedBytes();
    ScreenedBytes(const ScreenedBytes&) = delete;
    ScreenedBytes& operator=(const ScreenedBytes&) = delete;

    // Why the file cannot be read at all ("cannot be read: REASON"); empty
    // when it can.
    const std::string& openProblem() const { return openProblem_; }
    bool binary() const { return binary_; }
    // For a binary file, the bytes that read() gives in all.
    std::uint64_t length() const { return length_; }
    // How many of the file's own bytes (compressed or not) are read so far.
    std::uint64_t fileBytesRead() const;

    // Up to `size` bytes into `buffer`: how many, 0 at the end, -1 with
    // errno set to EIO when the file breaks off or the next block failed the
    // checks, which from then on end every read.
    long read(char* buffer, std::size_t size);
    // Why the file cannot be shown, once Coin has stopped reading it; empty
    // when it can. Checks the bytes that Coin left unread too, as they would
    // have been checked, so that the reason gives the whole file's figures.
    std::string finish();

private:
    gzFile file_ = nullptr;
    std::string openProblem_;
    SceneScreening screening_;
    bool binary_ = false;
    std::uint64_t length_ = 0;
    std::uint64_t given_ = 0;
    bool failed_ = false;
};

#endif
