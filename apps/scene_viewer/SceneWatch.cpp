#include "SceneWatch.h"

#include <glutwin/GlutMaster.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>

namespace {

// What can change a file of a watched folder, and the folder itself going:
// a watch of a folder that is removed or renamed away sees nothing more.
constexpr std::uint32_t folderEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM
    | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr std::uint32_t folderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED;

// As many links as the kernel follows in one path before it gives ELOOP.
constexpr int linksFollowed = 40;

}

SceneWatch::SceneWatch(std::function<void()> changed)
    : changed_(std::move(changed))
    , inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (inotify_ < 0) {
        problem_ = std::string("the kernel's file notifications fail: ") + std::strerror(errno);
        return;
    }
    descriptorWatch_ = std::make_unique<GlutDescriptorWatch>(inotify_, [this] { readChanges(); });
    if (!descriptorWatch_->isWatching()) {
        problem_ = "no second connection to the X display, through which a change would wake the viewer";
    }
}

SceneWatch::~SceneWatch()
{
    // The thread that polls the descriptor ends before it closes.
    descriptorWatch_.reset();
    GlutMaster::withdrawServiceTimers(this);
    if (inotify_ >= 0) {
        close(inotify_);
    }
}

void SceneWatch::watch(const std::vector<std::string>& paths)
{
    if (inotify_ < 0) {
        return;
    }
    std::map<int, std::set<std::string>> names;
    for (const std::string& path : paths) {
        // A name reached through symbolic links shows the file at the end of
        // them, which an editor saves in that file's own folder: each link
        // and the end are watched, so that a new target of a link counts
        // too.
        std::filesystem::path file(path);
        for (int hop = 0; hop <= linksFollowed; ++hop) {
            const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
            // Adding a folder watched already gives its descriptor again.
            const int folderWatch = inotify_add_watch(inotify_, folder.c_str(), folderEvents);
            if (folderWatch >= 0) {
                names[folderWatch].insert(file.filename().string());
            }
            std::error_code error;
            const std::filesystem::path target = std::filesystem::read_symlink(file, error);
            if (error) {
                break;
            }
            file = target.is_absolute() ? target : file.parent_path() / target;
        }
    }
    for (const auto& [folderWatch, unused] : names_) {
        if (names.count(folderWatch) == 0) {
            inotify_rm_watch(inotify_, folderWatch);
        }
    }
    names_ = std::move(names);
}

void SceneWatch::readChanges()
{
    bool change = false;
    // Big enough for the longest event; aligned as the kernel writes it.
    alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
    for (;;) {
        const ssize_t length = read(inotify_, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR) {
            continue;
        }
        if (length <= 0) {
            break;
        }
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if ((event->mask & IN_Q_OVERFLOW) != 0) {
                change = true;
                continue;
            }
            const auto watched = names_.find(event->wd);
            // The last word of a watch taken away here is no change.
            if (watched == names_.end()) {
                continue;
            }
            if ((event->mask & folderGone) != 0) {
                change = true;
            } else if (event->len > 0 && watched->second.count(event->name) != 0) {
                change = true;
            }
        }
    }
    if (change) {
        GlutMaster::withdrawServiceTimers(this);
        GlutMaster::armServiceTimer(quietMs, quietEnough, this);
    }
}

void SceneWatch::quietEnough(void* watch)
{
    static_cast<SceneWatch*>(watch)->changed_();
}
