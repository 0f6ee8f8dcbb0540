#include "Supervision.h"

#include "ReadProgress.h"
#include "SceneFile.h"
#include "SceneNames.h"
#include "WholeWrite.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// The child's end of the reports; -1 in the parent, and in a program that
// runs unwatched.
int reports = -1;
Clock::time_point lastProgress;

// The report that moves no phase on.
constexpr char progressByte = 'p';
// The report of the file being read, followed by its index in this many
// bytes, the lowest first; written at once, so that a full pipe drops the
// whole report or none of it.
constexpr char fileByte = 'f';
constexpr int fileIndexBytes = 4;
constexpr auto betweenProgressReports = std::chrono::milliseconds(100);

void report(const char* bytes, std::size_t count)
{
    if (reports < 0) {
        return;
    }
    // Non-blocking: a parent that is slow to read never holds the work up,
    // and a byte lost to a full pipe is made up by the next.
    while (::write(reports, bytes, count) < 0 && errno == EINTR) {
    }
}

// What the child was doing, as the line names it.
std::string doing(WorkPhase phase)
{
    switch (phase) {
    case WorkPhase::reading: return "reading it";
    case WorkPhase::counting: return "counting it";
    case WorkPhase::writingPictures: return "drawing its pictures";
    case WorkPhase::drawing:
    case WorkPhase::shown: break;
    }
    return "drawing it";
}

// The signals by which a program dies of its own fault, rather than being
// asked to end.
bool isCrash(int signal)
{
    switch (signal) {
    case SIGSEGV:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGABRT:
    case SIGTRAP:
    case SIGSYS:
    case SIGKILL: return true;
    default: return false;
    }
}

[[noreturn]] void endBySignal(int signal)
{
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    ::_exit(128 + signal);
}

// The watching parent's whole life after the fork.
class ChildWatch {
public:
    ChildWatch(pid_t child, int reports, const std::string& programName, const std::vector<std::string>& fileNames,
               std::function<void(pid_t child)> leftBehind)
        : child_(child)
        , reports_(reports)
        , programName_(programName)
        , fileNames_(fileNames)
        // Made now: the child may leave its progress line on the terminal.
        , clearing_(ReadProgress(programName, namesTogether(fileNames), STDERR_FILENO).clearing())
        , leftBehind_(std::move(leftBehind))
    {}

    [[noreturn]] void run(const sigset_t& watched)
    {
        const int signals = signalfd(-1, &watched, SFD_CLOEXEC);
        auto deadline = Clock::now() + std::chrono::seconds(stallSeconds);
        for (;;) {
            pollfd watches[2] = {{signals, POLLIN, 0}, {reports_, POLLIN, 0}};
            int timeout = -1;
            if (phase_ != WorkPhase::shown) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                timeout = static_cast<int>(std::max<long long>(0, left.count()));
            }
            const int ready = poll(watches, 2, timeout);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready == 0) {
                ::kill(child_, SIGKILL);
                waitForChild();
                endWithLine(stalledIn(phase_));
            }
            if (watches[1].revents != 0 && readReports()) {
                deadline = Clock::now() + std::chrono::seconds(stallSeconds);
            }
            if (signals < 0 || (watches[0].revents & POLLIN) != 0) {
                takeSignal(signals);
            }
        }
    }

private:
    // Whether any report came; a closed pipe is watched no longer.
    bool readReports()
    {
        char bytes[64];
        const ssize_t count = ::read(reports_, bytes, sizeof bytes);
        if (count <= 0) {
            if (count == 0 || errno != EINTR) {
                reports_ = -1;
            }
            return false;
        }
        for (ssize_t i = 0; i < count; ++i) {
            // A file's report may come in two reads.
            if (indexBytesLeft_ > 0) {
                const int shift = 8 * (fileIndexBytes - indexBytesLeft_);
                nextFile_ |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << shift;
                if (--indexBytesLeft_ == 0 && nextFile_ < fileNames_.size()) {
                    file_ = nextFile_;
                }
            } else if (bytes[i] == fileByte) {
                indexBytesLeft_ = fileIndexBytes;
                nextFile_ = 0;
            } else if (bytes[i] != progressByte) {
                phase_ = static_cast<WorkPhase>(bytes[i]);
            }
        }
        return true;
    }

    // The file that the line names.
    std::string fileName() const
    {
        if (phase_ == WorkPhase::reading || phase_ == WorkPhase::counting) {
            return fileNames_[file_];
        }
        return namesTogether(fileNames_);
    }

    void takeSignal(int signals)
    {
        if (signals < 0) {
            // Without a signal descriptor, only the child's end is waited
            // for, and no stall is seen.
            endAsChild(waitForChild());
        }
        signalfd_siginfo info{};
        if (::read(signals, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) {
            return;
        }
        const int signal = static_cast<int>(info.ssi_signo);
        if (signal != SIGCHLD) {
            ::kill(child_, signal);
            return;
        }
        int status = 0;
        if (waitpid(child_, &status, WNOHANG) == child_) {
            endAsChild(status);
        }
    }

    int waitForChild()
    {
        int status = 0;
        while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    }

    [[noreturn]] void endAsChild(int status)
    {
        if (WIFEXITED(status)) {
            // A sanitizer ends a crashing child with a status of its own.
            if (WEXITSTATUS(status) != 0) {
                removeLeftBehind();
            }
            ::_exit(WEXITSTATUS(status));
        }
        const int signal = WTERMSIG(status);
        if (!isCrash(signal)) {
            removeLeftBehind();
            endBySignal(signal);
        }
        endWithLine(crashedIn(phase_, signal));
    }

    void removeLeftBehind()
    {
        if (leftBehind_) {
            leftBehind_(child_);
        }
    }

    [[noreturn]] void endWithLine(const std::string& problem)
    {
        removeLeftBehind();
        // Only a read shows the progress line.
        const std::string clearing = phase_ == WorkPhase::reading ? clearing_ : "";
        // A file on the screen has been shown; what a view of it did later
        // is said as it is.
        const std::string heading = phase_ == WorkPhase::shown ? "" : "cannot be shown: ";
        writeWhole(STDERR_FILENO, clearing + sceneFileMessage(programName_, fileName(), heading + problem) + "\n");
        ::_exit(1);
    }

    pid_t child_;
    int reports_;
    std::string programName_;
    std::vector<std::string> fileNames_;
    std::string clearing_;
    std::function<void(pid_t child)> leftBehind_;
    WorkPhase phase_ = WorkPhase::reading;
    std::size_t file_ = 0;
    int indexBytesLeft_ = 0;
    std::uint32_t nextFile_ = 0;
};

} // namespace

std::string crashedIn(WorkPhase phase, int signal)
{
    const std::string who = phase == WorkPhase::reading ? "the scene reader" : "the viewer";
    std::string what;
    switch (signal) {
    case SIGSEGV: what = "segmentation fault"; break;
    case SIGBUS: what = "bus error"; break;
    case SIGFPE: what = "arithmetic fault"; break;
    case SIGILL: what = "illegal instruction"; break;
    case SIGABRT: what = "aborted"; break;
    case SIGKILL:
        // The kernel's out-of-memory killer, most often.
        what = "killed";
        break;
    default: what = "signal " + std::to_string(signal);
    }
    return doing(phase) + " crashed " + who + " (" + what + ")";
}

std::string stalledIn(WorkPhase phase)
{
    const std::string seconds = std::to_string(stallSeconds) + " s";
    switch (phase) {
    case WorkPhase::reading: return "reading it stalled (no progress for " + seconds + ")";
    case WorkPhase::counting: return "counting it stalled (no count within " + seconds + ")";
    case WorkPhase::writingPictures: return "drawing its pictures stalled (no picture within " + seconds + ")";
    case WorkPhase::drawing:
    case WorkPhase::shown: break;
    }
    return "drawing it stalled (no first frame within " + seconds + ")";
}

void runSupervised(const std::string& programName, const std::vector<std::string>& fileNames,
                   std::function<void(pid_t child)> leftBehind)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return;
    }
    // Blocked before the fork, so that none is lost before the parent's
    // signal descriptor takes them; the child gets its mask back.
    sigset_t watched;
    sigemptyset(&watched);
    for (const int signal : {SIGCHLD, SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&watched, signal);
    }
    sigset_t before;
    sigprocmask(SIG_BLOCK, &watched, &before);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        return;
    }
    if (child == 0) {
        ::close(ends[0]);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        // A parent killed outright (SIGKILL) cannot pass it on; without
        // this its child would stay, window and all.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) {
            ::_exit(1);
        }
        fcntl(ends[1], F_SETFL, O_NONBLOCK);
        reports = ends[1];
        return;
    }
    ::close(ends[1]);
    ChildWatch(child, ends[0], programName, fileNames, std::move(leftBehind)).run(watched);
}

void reportPhase(WorkPhase phase)
{
    const char byte = static_cast<char>(phase);
    report(&byte, 1);
}

void reportFile(std::size_t index)
{
    char bytes[1 + fileIndexBytes] = {fileByte};
    for (int i = 0; i < fileIndexBytes; ++i) {
        bytes[1 + i] = static_cast<char>((index >> (8 * i)) & 0xFF);
    }
    report(bytes, sizeof bytes);
}

void reportProgress()
{
    const Clock::time_point now = Clock::now();
    if (now - lastProgress < betweenProgressReports) {
        return;
    }
    lastProgress = now;
    report(&progressByte, 1);
}

void closeSupervisionReports()
{
    if (reports >= 0) {
        ::close(reports);
        reports = -1;
    }
}
