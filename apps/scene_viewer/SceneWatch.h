#ifndef APPS_SCENE_VIEWER_SCENEWATCH_H
#define APPS_SCENE_VIEWER_SCENEWATCH_H

#include <glutwin/GlutDescriptorWatch.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Tells when any of a set of files changes on disk, through the kernel's
// inotify: written, replaced by a rename, made, removed. It watches the
// folders the files lie in and picks the files out by name, so that a file
// an editor replaces by a new one (a new inode) is still watched, and one
// that does not exist yet is noticed once it is made; a name that is a
// symbolic link is watched with the file it leads to. Editors write in
// several steps, so `changed` runs only once the files have been left alone
// for quietMs after the last change: a one-shot timer, armed only by a
// change. While nothing changes nothing runs. Make it after the window, use
// it only on the thread of GLUT's main loop, where `changed` runs too;
// `changed` may call watch().
class SceneWatch {
public:
    static constexpr unsigned int quietMs = 150;

    explicit SceneWatch(std::function<void()> changed);
    ~SceneWatch();
    SceneWatch(const SceneWatch&) = delete;
    SceneWatch& operator=(const SceneWatch&) = delete;

    // Watches these files from now on, in place of those before. A file in
    // a folder that cannot be watched (gone, say) goes unwatched.
    void watch(const std::vector<std::string>& paths);
    // Empty while the watch works; else why nothing is watched.
    const std::string& problem() const { return problem_; }

private:
    void readChanges();
    static void quietEnough(void* watch);

    std::function<void()> changed_;
    int inotify_;
    // The names watched in each folder, by the folder's watch descriptor:
    // two spellings of one folder get the same descriptor.
    std::map<int, std::set<std::string>> names_;
    std::unique_ptr<GlutDescriptorWatch> descriptorWatch_;
    std::string problem_;
};

#endif
