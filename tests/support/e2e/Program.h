#ifndef TESTS_SUPPORT_E2E_PROGRAM_H
#define TESTS_SUPPORT_E2E_PROGRAM_H

#include "Wait.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

struct ProgramOptions {
    std::vector<std::string> arguments;             // argv[1...]
    std::string display;                            // DISPLAY for the child; empty: inherited
    std::string workingDirectory;                   // empty: the test's own
    std::map<std::string, std::string> environment; // added to (or replacing in) the inherited environment
    std::vector<std::string> unsetEnvironment;      // taken out of the inherited environment
    // The largest file the program may write, in bytes (`ulimit -f`), with
    // SIGXFSZ at its default action; empty: the test's own limit.
    std::optional<unsigned long> fileSizeLimit;
    // A device for standard error instead of the captured file, such as a
    // PseudoTerminal's; standardError() is then empty.
    std::string standardErrorDevice;
    // A device for standard output instead of the captured file, such as
    // /dev/full; standardOutput() is then empty.
    std::string standardOutputDevice;
    // Standard output closed, as `>&-` leaves it; standardOutput() is then
    // empty.
    bool standardOutputClosed = false;
};

// A child process started directly (posix_spawn, no shell), so pid() is the
// program's own and signals reach it. Standard output and standard error go to
// files in a private temporary folder and can be read at any time, also while
// the program runs. The destructor stops a program that still runs (SIGTERM,
// then SIGKILL) and reaps it. Throws std::runtime_error when the program
// cannot be started. Owned by the test; not copyable; one thread.
class Program {
public:
    // `executable` is looked up in PATH when it holds no "/".
    Program(const std::string& executable, const ProgramOptions& options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const { return pid_; }
    bool isRunning();
    // True when the program has ended within `timeout` (it is reaped then).
    bool waitForExit(Milliseconds timeout);
    // SIGTERM, and SIGKILL if it has not ended after a short grace; reaps it.
    void stop();
    void sendSignal(int signal);

    // Meaningful once the program has ended.
    bool exited() const;    // by exit() or a return from main
    int exitStatus() const; // -1 unless exited()
    bool signaled() const;  // killed by a signal
    int termSignal() const; // 0 unless signaled()
    // "exit status 1", "signal 11", or "running", for failure messages.
    std::string describeEnd() const;

    std::string standardOutput() const;
    std::string standardError() const;
    std::vector<std::string> outputLines() const; // standard output split at '\n', complete lines only
    // Bounded polls on standard output: true once it contains `text` /
    // once `predicate` holds for the whole output so far.
    bool waitForOutput(const std::string& text, Milliseconds timeout);
    bool waitForOutput(const std::function<bool(const std::string&)>& predicate, Milliseconds timeout);

    // The files behind the captured streams (for a failure message).
    const std::string& standardOutputPath() const { return stdoutPath_; }
    const std::string& standardErrorPath() const { return stderrPath_; }

private:
    void reap(int status);

    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
    std::string outputDirectory_;
    std::string stdoutPath_;
    std::string stderrPath_;
    bool capturesStandardOutput_ = true;
    bool capturesStandardError_ = true;
};

// LD_PRELOAD and FAKETIME for libfaketime: "@2026-12-22 10:20:40" starts the
// clock there and lets it run, without "@" it stays frozen, " x10" speeds it
// up. Merge into ProgramOptions::environment. Throws when the library is missing.
std::map<std::string, std::string> fakeTimeEnvironment(const std::string& faketime);

} // namespace e2e

#endif
