/*
 * Starts a program by fork and execve, polls for its end and folds the wait status into one
 * number. status_ stays -1 until waitForExit has reaped the child, and the destructor goes by that
 * to know whether there is still a process to kill and reap.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The pointers lead into the strings themselves, so the vector passed in must outlive the result
// and stay unchanged.
std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    // execve finds the end of each list by this null.
    pointers.push_back(nullptr);
    return pointers;
}

// An exit with 3 gives 3; an end by SIGKILL, signal 9, gives 137.
int decodeStatus(int waitStatus)
{
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

}

ChildProcess::ChildProcess(const std::vector<std::string>& command, const std::vector<std::string>& extraEnvironment,
                           const std::string& workingDirectory)
{
    // Everything the child needs is prepared before the fork: between fork
    // and exec only async-signal-safe calls are allowed.
    std::vector<std::string> arguments = command;
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);

    pid_ = fork();
    if (pid_ < 0) {
        std::perror("bench: fork");
        std::exit(1);
    }
    if (pid_ == 0) {
        const int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        if (chdir(workingDirectory.c_str()) != 0) {
            // _exit skips the exit handlers and stdio buffers copied from the runner.
            _exit(126);
        }
        // No PATH search takes place, and a relative command is resolved from the new working
        // directory. execve returns only when it fails.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
}

ChildProcess::~ChildProcess()
{
    if (status_ == -1) {
        kill(pid_, SIGKILL);
        int ignored;
        waitpid(pid_, &ignored, 0);
    }
}

bool ChildProcess::waitForExit(double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        int waitStatus = 0;
        // WNOHANG gives 0 while the child runs. The poll comes before the deadline check, so a
        // timeout of 0 still looks at least once.
        const pid_t ended = waitpid(pid_, &waitStatus, WNOHANG);
        if (ended == pid_) {
            status_ = decodeStatus(waitStatus);
            return true;
        }
        if (ended < 0 && errno != EINTR) {
            std::perror("bench: waitpid");
            std::exit(1);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}
