#include "SceneWatch.h"

#include <glutwin/GlutMaster.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>

SceneWatch::SceneWatch(std::function<void()> changed, Refused refused)
    : changed_(std::move(changed))
    , refused_(std::move(refused))
    , inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (inotify_ < 0) {
        problem_ = std::string("the kernel's file notifications fail: ") + std::strerror(errno);
        return;
    }
    folders_.emplace(inotify_);
    descriptorWatch_ = std::make_unique<GlutDescriptorWatch>(inotify_, [this] { readChanges(); });
    if (!descriptorWatch_->isWatching()) {
        problem_ = "the viewer's main loop cannot wait for the kernel's file notifications";
    }
}

SceneWatch::~SceneWatch()
{
    // The main loop forgets the descriptor before it closes.
    descriptorWatch_.reset();
    GlutMaster::withdrawServiceTimers(this);
    if (inotify_ >= 0) {
        close(inotify_);
    }
}

void SceneWatch::watch(const std::vector<std::string>& paths)
{
    if (folders_) {
        tellRefusals(folders_->watch(paths));
    }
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
            change = change || folders_->isChange(*event);
        }
    }
    if (change) {
        // At once, not after the quiet time: a folder made now is watched
        // before the files of the save come into it, and the read after the
        // quiet time finds those that came first.
        tellRefusals(folders_->rewatch());
        GlutMaster::withdrawServiceTimers(this);
        GlutMaster::armServiceTimer(quietMs, quietEnough, this);
    }
}

void SceneWatch::tellRefusals(const std::vector<FolderWatches::Refusal>& refusals) const
{
    for (const FolderWatches::Refusal& refusal : refusals) {
        refused_(refusal.folder, refusal.reason);
    }
}

void SceneWatch::quietEnough(void* watch)
{
    static_cast<SceneWatch*>(watch)->changed_();
}
