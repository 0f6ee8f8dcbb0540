#ifndef APPS_SCENE_VIEWER_IMPORT_MODELFILESYSTEM_H
#define APPS_SCENE_VIEWER_IMPORT_MODELFILESYSTEM_H

#include <assimp/IOSystem.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The files that assimp may open while it reads a model: the model itself,
// already open, under the name it is read by, and the files that it names
// (an OBJ's MTL, a glTF's buffers and images), each opened as the viewer
// opens any file it reads: a regular file only (openRegularFile), never a
// FIFO, a device or a folder, and only for reading. Keeps every path that
// was looked for or opened, in order, for the watch of a reload, and the
// first that was named but could not be opened.
class ModelFileSystem : public Assimp::IOSystem {
public:
    // `descriptor`, the model's, stays the caller's; `name` is the path by
    // which assimp is given the model.
    ModelFileSystem(std::string name, int descriptor, std::uint64_t size);

    bool Exists(const char* path) const override;
    char getOsSeparator() const override;
    Assimp::IOStream* Open(const char* path, const char* mode) override;
    void Close(Assimp::IOStream* stream) override;

    // Every path other than the model's that was looked for or opened, each
    // once.
    const std::vector<std::string>& pathsLookedAt() const { return paths_; }
    // "the file NAME is not there", "the file NAME is not a regular file",
    // "the file NAME cannot be read: REASON" for the first file named that
    // could not be opened; empty when every one could.
    const std::string& problem() const { return problem_; }

private:
    void lookedAt(const std::string& path) const;

    std::string name_;
    int descriptor_;
    std::uint64_t size_;
    mutable std::vector<std::string> paths_;
    std::string problem_;
};

#endif
