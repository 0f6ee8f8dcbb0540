#ifndef APPS_SCENE_VIEWER_SCENEFILEENTRY_H
#define APPS_SCENE_VIEWER_SCENEFILEENTRY_H

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

// A scene file opened for reading, or why it could not be: the checks that
// Inventor's reader would only report as "not found" or "not valid", made on
// the open descriptor itself, so that no other entry can take the name's
// place between the check and the read. Owns the descriptor.
class SceneFileEntry {
public:
    // The problem of a name that leads to no file.
    static constexpr std::string_view missing = "no such file";

    // Opens `path` as typed (never through Inventor's search list).
    explicit SceneFileEntry(const std::string& path);
    ~SceneFileEntry();
    SceneFileEntry(SceneFileEntry&& other) noexcept;
    SceneFileEntry(const SceneFileEntry&) = delete;
    SceneFileEntry& operator=(const SceneFileEntry&) = delete;
    SceneFileEntry& operator=(SceneFileEntry&&) = delete;

    // Empty when the file is worth reading; else "no such file", "is a
    // folder, not a scene file", "is not a regular file", "is empty",
    // "cannot be read: REASON" or "cannot be opened: REASON".
    const std::string& problem() const { return problem_; }
    // The descriptor, blocking again; -1 when there is a problem.
    int descriptor() const { return descriptor_; }
    // Whether the file starts as a gzip stream does.
    bool gzipped() const { return gzipped_; }
    // Its size in bytes as it was opened.
    std::uint64_t size() const { return size_; }
    // Whether the two entries are the same file.
    bool sameFileAs(const SceneFileEntry& other) const;
    // The file's device, inode, size and modification time as the open
    // descriptor tells them now; a change to the file since an earlier
    // call changes it (but within the kernel's clock tick for a write that
    // keeps the size). Empty when there is a problem.
    std::string identityNow() const;

    // The same file read once into memory that nothing can change: the
    // descriptor of the copy is a sealed memory file that holds the bytes
    // the file had, up to its size when it was opened; the copy counts as
    // the same file (sameFileAs). Its problem is "cannot be read: REASON"
    // when the copy fails, or "is empty" when the file was emptied meanwhile.
    SceneFileEntry copiedToMemory() const;
    // Another entry for the same open file, on a descriptor of its own that
    // shares the file's offset; call only while nothing reads from this one.
    SceneFileEntry duplicate() const;

private:
    SceneFileEntry() = default;

    std::string problem_;
    int descriptor_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::uint64_t size_ = 0;
    bool gzipped_ = false;
};

#endif
