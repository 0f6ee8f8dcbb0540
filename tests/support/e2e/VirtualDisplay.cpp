#include "VirtualDisplay.h"

#include "TemporaryDirectory.h"
#include "Wait.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace e2e {

namespace {

// The server writes its display number to this descriptor once it accepts
// connections; the parent's end of the pipe is dup'ed onto it in the child.
constexpr int displayDescriptor = 3;
constexpr Milliseconds startTimeout(20000);

bool reaped(pid_t pid, Milliseconds timeout)
{
    return waitUntil(
        [pid] {
            int status = 0;
            const pid_t result = waitpid(pid, &status, WNOHANG);
            return result == pid || (result < 0 && errno == ECHILD);
        },
        timeout, Milliseconds(10));
}

void killAndReap(pid_t pid)
{
    kill(pid, SIGTERM);
    if (!reaped(pid, Milliseconds(3000))) {
        kill(pid, SIGKILL);
        reaped(pid, Milliseconds(3000));
    }
}

// Reads the display number, "N\n", within the start timeout; -1 when the
// server ends or stays silent.
int readDisplayNumber(int fd)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return -1;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return -1;
        char buffer[32];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return -1;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace

VirtualDisplay::VirtualDisplay(int width, int height)
    : width_(width)
    , height_(height)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("cannot make a pipe for Xvfb: ") + std::strerror(errno));
    const std::string log = (std::filesystem::temp_directory_path()
                             / ("glutwin-e2e-xvfb-" + std::to_string(getpid()) + "-" + std::to_string(fds[0]) + ".log"))
                                .string();

    // -noreset: by default the server resets when its last client leaves, and
    // the reset drops a connection that has been accepted but not yet set up;
    // a program starting while a short-lived xdotool leaves would then fail
    // with "failed to open display".
    std::vector<std::string> argv{
        "Xvfb",      "-displayfd", std::to_string(displayDescriptor),
        "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
        "-nolisten", "tcp",        "-noreset"};
    std::vector<char*> argvPointers;
    for (auto& word : argv)
        argvPointers.push_back(word.data());
    argvPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], displayDescriptor);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int error = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argvPointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (error != 0) {
        close(fds[0]);
        throw std::runtime_error(std::string("cannot start Xvfb (Debian package xvfb): ") + std::strerror(error));
    }

    const int number = readDisplayNumber(fds[0]);
    close(fds[0]);
    if (number < 0) {
        killAndReap(pid_);
        const std::string output = fileExists(log) ? readFile(log) : "";
        std::filesystem::remove(log);
        throw std::runtime_error("Xvfb did not report a display within " + std::to_string(startTimeout.count())
                                 + " ms: " + output);
    }
    std::filesystem::remove(log);
    name_ = ":" + std::to_string(number);
}

VirtualDisplay::~VirtualDisplay()
{
    killAndReap(pid_);
}

} // namespace e2e
