#include "MemoryShortage.h"

#include <cerrno>
#include <csignal>
#include <new>
#include <unistd.h>

namespace {

// Made before any shortage, so that reporting one needs no memory.
std::string shortageLine;
void (*shortageCleanUp)(void* data) = nullptr;
void* shortageCleanUpData = nullptr;

void reportShortageAndEnd()
{
    if (shortageCleanUp != nullptr) {
        shortageCleanUp(shortageCleanUpData);
    }
    const char* rest = shortageLine.data();
    std::size_t left = shortageLine.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, rest, left);
        if (written <= 0) {
            break;
        }
        rest += written;
        left -= static_cast<std::size_t>(written);
    }
    // Neither the exit handlers nor the destructors of a process that is out
    // of memory in the middle of Coin's work can be trusted to run.
    ::_exit(1);
}

constexpr int crashSignals[] = {SIGSEGV, SIGBUS};
struct sigaction crashActionsBefore[2];

void crashedAfterAShortage(int signal, siginfo_t* info, void*)
{
    // A fault of the thread's own, not a signal that some process sent.
    if (info->si_code > 0 && errno == ENOMEM && !shortageLine.empty()) {
        reportShortageAndEnd();
    }
    // Goes to the handler that was there before this one once this returns.
    sigaction(signal, &crashActionsBefore[signal == SIGSEGV ? 0 : 1], nullptr);
    raise(signal);
}

} // namespace

void treatCrashesAfterAShortageAsOne(bool on)
{
    static bool installed = false;
    if (on == installed) {
        return;
    }
    for (std::size_t i = 0; i < 2; ++i) {
        if (on) {
            struct sigaction action {};
            action.sa_sigaction = crashedAfterAShortage;
            action.sa_flags = SA_SIGINFO;
            sigemptyset(&action.sa_mask);
            sigaction(crashSignals[i], &action, &crashActionsBefore[i]);
        } else {
            sigaction(crashSignals[i], &crashActionsBefore[i], nullptr);
        }
    }
    installed = on;
}

void endOnMemoryShortage(const std::string& line)
{
    shortageLine = line + "\n";
    std::set_new_handler(reportShortageAndEnd);
}

std::string exchangeShortageLine(const std::string& line)
{
    std::string before = shortageLine.empty() ? "" : shortageLine.substr(0, shortageLine.size() - 1);
    if (line.empty()) {
        shortageLine.clear();
        std::set_new_handler(nullptr);
    } else {
        endOnMemoryShortage(line);
    }
    return before;
}

void cleanUpOnMemoryShortage(void (*cleanUp)(void* data), void* data)
{
    shortageCleanUp = cleanUp;
    shortageCleanUpData = data;
}
