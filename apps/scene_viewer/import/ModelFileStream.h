#ifndef APPS_SCENE_VIEWER_IMPORT_MODELFILESTREAM_H
#define APPS_SCENE_VIEWER_IMPORT_MODELFILESTREAM_H

#include <assimp/IOStream.hpp>

#include <cstdint>

// A file that assimp reads, open as a regular file's descriptor, which the
// stream owns. Read-only: a write writes nothing. Reads go through pread at
// the stream's own offset, so that two streams on duplicates of one
// descriptor do not move each other.
class ModelFileStream : public Assimp::IOStream {
public:
    ModelFileStream(int descriptor, std::uint64_t size);
    ~ModelFileStream() override;
    ModelFileStream(const ModelFileStream&) = delete;
    ModelFileStream& operator=(const ModelFileStream&) = delete;

    size_t Read(void* buffer, size_t size, size_t count) override;
    size_t Write(const void* buffer, size_t size, size_t count) override;
    aiReturn Seek(size_t offset, aiOrigin origin) override;
    size_t Tell() const override;
    size_t FileSize() const override;
    void Flush() override;

private:
    int descriptor_;
    std::uint64_t size_;
    std::uint64_t offset_ = 0;
};

#endif
