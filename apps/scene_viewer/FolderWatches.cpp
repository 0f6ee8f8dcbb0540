#include "FolderWatches.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

// What can change a file of a watched folder, and the folder itself going:
// a watch of a folder that is removed or renamed away sees nothing more.
constexpr std::uint32_t folderEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM
    | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr std::uint32_t folderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED;

// As many links as the kernel follows in one path before it gives ELOOP.
constexpr int linksFollowed = 40;

enum class Kind { folder, link, other };

// Missing, a file, or out of reach are all "other": the name is watched for
// in its folder, whatever comes there later.
Kind kindOf(const fs::path& entry)
{
    struct stat status {};
    if (lstat(entry.c_str(), &status) != 0) {
        return Kind::other;
    }
    if (S_ISLNK(status.st_mode)) {
        return Kind::link;
    }
    return S_ISDIR(status.st_mode) ? Kind::folder : Kind::other;
}

std::string refusalReason(int error)
{
    // strerror says "No space left on device", which sends the user to the
    // wrong place.
    if (error == ENOSPC) {
        return "the inotify watches allowed are all in use (fs.inotify.max_user_watches)";
    }
    return std::strerror(error);
}

}

FolderWatches::FolderWatches(int inotify)
    : FolderWatches(inotify, [inotify](const std::string& folder) {
        return inotify_add_watch(inotify, folder.c_str(), folderEvents);
    })
{}

FolderWatches::FolderWatches(int inotify, AddWatch add)
    : inotify_(inotify)
    , add_(std::move(add))
{}

std::vector<FolderWatches::Refusal> FolderWatches::watch(const std::vector<std::string>& paths)
{
    paths_ = paths;
    return rewatch();
}

std::vector<FolderWatches::Refusal> FolderWatches::rewatch()
{
    std::map<int, std::set<std::string>> names;
    std::map<std::string, std::string> refused;
    for (const std::string& path : paths_) {
        // The path is walked as the kernel walks it, one name at a time, so
        // that a link anywhere on it is seen; each link followed starts a
        // walk of the path it makes.
        std::optional<std::string> walked = path;
        for (int hop = 0; walked && hop <= linksFollowed; ++hop) {
            walked = walk(*walked, names, refused);
        }
    }
    for (const auto& [folderWatch, unused] : names_) {
        if (names.count(folderWatch) == 0) {
            inotify_rm_watch(inotify_, folderWatch);
        }
    }
    std::vector<Refusal> newlyRefused;
    for (const auto& [folder, reason] : refused) {
        const auto before = refused_.find(folder);
        if (before == refused_.end() || before->second != reason) {
            newlyRefused.push_back({folder, reason});
        }
    }
    names_ = std::move(names);
    refused_ = std::move(refused);
    return newlyRefused;
}

bool FolderWatches::isChange(const inotify_event& event) const
{
    if ((event.mask & IN_Q_OVERFLOW) != 0) {
        return true;
    }
    const auto watched = names_.find(event.wd);
    // The last word of a watch taken away here is no change.
    if (watched == names_.end()) {
        return false;
    }
    if ((event.mask & folderGone) != 0) {
        return true;
    }
    return event.len > 0 && watched->second.count(event.name) != 0;
}

std::optional<std::string> FolderWatches::walk(const std::string& path, std::map<int, std::set<std::string>>& names,
                                               std::map<std::string, std::string>& refused) const
{
    const fs::path walked(path);
    std::vector<fs::path> parts;
    for (const fs::path& part : walked.relative_path()) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    fs::path folder = walked.root_path();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const fs::path entry = folder / parts[i];
        const bool last = i + 1 == parts.size();
        const Kind kind = kindOf(entry);
        if (last || kind != Kind::folder) {
            const std::string watched = folder.empty() ? "." : folder.string();
            const int folderWatch = add_(watched);
            if (folderWatch < 0 && (errno == ENOENT || errno == ENOTDIR)) {
                // The folder went between the look and the watch: the next
                // walk finds where the path ends now.
                return path;
            }
            if (folderWatch < 0) {
                // Named as the user would write it: an include in the
                // file's own folder is looked for as "./name".
                refused[fs::path(watched).lexically_normal().string()] = refusalReason(errno);
            } else {
                names[folderWatch].insert(parts[i].string());
            }
        }
        if (kind == Kind::link) {
            std::error_code error;
            const fs::path target = fs::read_symlink(entry, error);
            // A link gone since the look: its folder's watch tells.
            if (error) {
                return std::nullopt;
            }
            fs::path next = target.is_absolute() ? target : folder / target;
            for (std::size_t k = i + 1; k < parts.size(); ++k) {
                next /= parts[k];
            }
            return next.string();
        }
        if (kind != Kind::folder) {
            return std::nullopt;
        }
        folder = entry;
    }
    return std::nullopt;
}
