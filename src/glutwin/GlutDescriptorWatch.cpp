#include "glutwin/GlutDescriptorWatch.h"

#include "glutwin/internal/MainLoopWakeUp.h"

#include <cerrno>
#include <cstdint>
#include <map>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace {

// The watches by number; only the main thread looks here.
std::map<long, GlutDescriptorWatch*>& watches()
{
    static std::map<long, GlutDescriptorWatch*> registry;
    return registry;
}

long lastNumber = 0;

}

GlutDescriptorWatch::GlutDescriptorWatch(int watched, std::function<void()> whenReadable)
    : descriptor(watched)
    , readable(std::move(whenReadable))
{
    if (!glutwin::receiveWakeUps(arrived)) {
        return;
    }
    sender = std::make_unique<glutwin::WakeUpSender>();
    stopDescriptor = eventfd(0, EFD_CLOEXEC);
    if (!sender->isOpen() || stopDescriptor < 0) {
        return;
    }
    number = ++lastNumber;
    watches()[number] = this;
    watcher = std::thread([this] { watch(); });
}

GlutDescriptorWatch::~GlutDescriptorWatch()
{
    watches().erase(number);
    if (watcher.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        handled.notify_one();
        const std::uint64_t one = 1;
        // An eventfd takes an 8-byte write whole or not at all.
        while (write(stopDescriptor, &one, sizeof one) < 0 && errno == EINTR) {
        }
        watcher.join();
    }
    if (stopDescriptor >= 0) {
        close(stopDescriptor);
    }
}

void GlutDescriptorWatch::arrived(long number)
{
    const auto found = watches().find(number);
    if (found == watches().end()) {
        return;
    }
    GlutDescriptorWatch& watch = *found->second;
    watch.readable();
    {
        const std::lock_guard<std::mutex> lock(watch.mutex);
        watch.readableRan = true;
    }
    watch.handled.notify_one();
}

void GlutDescriptorWatch::watch()
{
    for (;;) {
        pollfd descriptors[2] = {{descriptor, POLLIN, 0}, {stopDescriptor, POLLIN, 0}};
        if (poll(descriptors, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // A descriptor closed under the watch reads as POLLNVAL for ever.
        if (descriptors[1].revents != 0 || (descriptors[0].revents & POLLNVAL) != 0) {
            return;
        }
        sender->send(number);
        std::unique_lock<std::mutex> lock(mutex);
        handled.wait(lock, [this] { return readableRan || stopping; });
        if (stopping) {
            return;
        }
        readableRan = false;
    }
}
