#ifndef APPS_SCENE_VIEWER_FOLDERWATCHES_H
#define APPS_SCENE_VIEWER_FOLDERWATCHES_H

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct inotify_event;

// The inotify watches that show every change of a set of paths: the folders
// the paths lead through, each watched for the names that matter in it.
// The folder a file lies in is watched for the file's name; a name on the
// way that is a symbolic link, the file's own or a folder's, is watched in
// its folder, and the path goes on where the link leads; a folder of the
// path that is missing is watched for in the nearest folder that exists, so
// that each folder made again is followed down. A change of any of these
// names or folders can change where a path leads: the owner then calls
// rewatch(). Adds and takes away the watches of an inotify descriptor that
// stays the caller's (closing it ends them all); one thread.
class FolderWatches {
public:
    // Watches `folder` (a path without links to follow, "." for the working
    // folder) and gives the watch's descriptor, or -1 with errno set.
    using AddWatch = std::function<int(const std::string& folder)>;

    struct Refusal {
        std::string folder;
        std::string reason;
    };

    // Adds the watches to `inotify` through inotify_add_watch.
    explicit FolderWatches(int inotify);
    // Adds them through `add`, which must give descriptors of `inotify`.
    FolderWatches(int inotify, AddWatch add);
    FolderWatches(const FolderWatches&) = delete;
    FolderWatches& operator=(const FolderWatches&) = delete;

    // Watches what shows a change of these paths from now on, in place of
    // what was watched before. Gives the folders that cannot be watched,
    // each only once while it stays so; the rest is watched all the same.
    std::vector<Refusal> watch(const std::vector<std::string>& paths);
    // The same for the paths given last: where they lead now.
    std::vector<Refusal> rewatch();
    // Whether an event read from the inotify descriptor tells of a change
    // of the paths or of the way to them.
    bool isChange(const inotify_event& event) const;

    // The names watched in each folder, by the folder's watch descriptor:
    // two spellings of one folder get the same descriptor.
    const std::map<int, std::set<std::string>>& names() const { return names_; }

private:
    // Watches what one walk of `path` passes, up to its end or the first
    // link; gives the path to walk next: the link's target in place of the
    // link, or the same path when a folder went during the walk.
    std::optional<std::string> walk(const std::string& path, std::map<int, std::set<std::string>>& names,
                                    std::map<std::string, std::string>& refused) const;

    int inotify_;
    AddWatch add_;
    std::vector<std::string> paths_;
    std::map<int, std::set<std::string>> names_;
    // By folder: why it cannot be watched.
    std::map<std::string, std::string> refused_;
};

#endif
