#include "IncludedFileFeed.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t blockBytes = 64 * 1024;

void closeIfOpen(int& descriptor)
{
    if (descriptor >= 0) {
        close(descriptor);
        descriptor = -1;
    }
}

} // namespace

IncludedFileFeed::IncludedFileFeed(int descriptor)
    : bytes_(descriptor)
    , openProblem_(bytes_.openProblem())
{
    if (!openProblem_.empty()) {
        return;
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        openProblem_ = std::string("cannot be read: ") + std::strerror(errno);
        return;
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    stop_ = eventfd(0, EFD_CLOEXEC);
    // Written without blocking, so that the feed can wait for either Coin or
    // the stop.
    const int flags = fcntl(writeEnd_, F_GETFL);
    if (stop_ < 0 || flags < 0 || fcntl(writeEnd_, F_SETFL, flags | O_NONBLOCK) != 0) {
        openProblem_ = std::string("cannot be read: ") + std::strerror(errno);
        closeIfOpen(readEnd_);
        closeIfOpen(writeEnd_);
        closeIfOpen(stop_);
        return;
    }
    coinName_ = "/dev/fd/" + std::to_string(readEnd_);
    thread_ = std::thread([this] { feed(); });
}

IncludedFileFeed::~IncludedFileFeed()
{
    finish();
}

bool IncludedFileFeed::openBy(const std::function<bool()>& open)
{
    const bool opened = open();
    closeIfOpen(readEnd_);
    return opened;
}

std::string IncludedFileFeed::finish()
{
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        // A feed that has ended already takes no notice.
        while (write(stop_, &one, sizeof one) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    closeIfOpen(readEnd_);
    closeIfOpen(stop_);
    return openProblem_.empty() ? problem_ : openProblem_;
}

void IncludedFileFeed::feed()
{
    // A pipe that Coin has closed fails the write instead of ending the
    // process.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
    std::vector<char> block(blockBytes);
    long got = 0;
    while ((got = bytes_.read(block.data(), block.size())) > 0
           && deliver(block.data(), static_cast<std::size_t>(got))) {
    }
    // Coin has all it will get: its read goes on while the rest of the file
    // is checked for the reason's figures.
    closeIfOpen(writeEnd_);
    problem_ = bytes_.finish();
}

bool IncludedFileFeed::deliver(const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = write(writeEnd_, bytes, count);
        if (written > 0) {
            bytes += written;
            count -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && errno != EAGAIN) {
            return false;
        }
        pollfd waits[2] = {{writeEnd_, POLLOUT, 0}, {stop_, POLLIN, 0}};
        if (poll(waits, 2, -1) < 0 && errno != EINTR) {
            return false;
        }
        if (waits[1].revents != 0) {
            return false;
        }
    }
    return true;
}
