#ifndef APPS_SCENE_VIEWER_SCENEWATCH_H
#define APPS_SCENE_VIEWER_SCENEWATCH_H

#include "FolderWatches.h"

#include <glutwin/GlutDescriptorWatch.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Tells when any of a set of files changes on disk, through the kernel's
// inotify: written, replaced by a rename, made, removed. It watches the
// folders the files lie in and picks the files out by name, so that a file
// an editor replaces by a new one (a new inode) is still watched, and one
// that does not exist yet is noticed once it is made; a symbolic link on the
// way, the file's or a folder's, is watched with where it leads, and a
// folder removed is waited for in the nearest one left (see FolderWatches).
// Editors write in several steps, so `changed` runs only once the files have
// been left alone for quietMs after the last change: a one-shot timer, armed
// only by a change. While nothing changes nothing runs. `refused` is told of
// each folder that cannot be watched, once while it stays so. Make it after
// the window and before GlutMaster::mainLoop (see GlutDescriptorWatch), use
// it only on the thread of GLUT's main loop, where both functions run too;
// `changed` may call watch().
class SceneWatch {
public:
    static constexpr unsigned int quietMs = 150;

    using Refused = std::function<void(const std::string& folder, const std::string& reason)>;

    SceneWatch(std::function<void()> changed, Refused refused);
    ~SceneWatch();
    SceneWatch(const SceneWatch&) = delete;
    SceneWatch& operator=(const SceneWatch&) = delete;

    // Watches these files from now on, in place of those before.
    void watch(const std::vector<std::string>& paths);
    // Empty while the watch works; else why nothing is watched.
    const std::string& problem() const { return problem_; }

private:
    void readChanges();
    void tellRefusals(const std::vector<FolderWatches::Refusal>& refusals) const;
    static void quietEnough(void* watch);

    std::function<void()> changed_;
    Refused refused_;
    int inotify_;
    // Made once inotify works.
    std::optional<FolderWatches> folders_;
    std::unique_ptr<GlutDescriptorWatch> descriptorWatch_;
    std::string problem_;
};

#endif
