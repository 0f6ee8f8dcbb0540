#ifndef BENCH_PROCESS_CHILDPROCESS_H
#define BENCH_PROCESS_CHILDPROCESS_H

#include <string>
#include <sys/types.h>
#include <vector>

// A program started by a whole-process benchmark: in its own working
// directory, with extra environment variables on top of the runner's, its
// standard output and error thrown away. The destructor kills it if it still
// runs, and reaps it.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& command, const std::vector<std::string>& extraEnvironment,
                 const std::string& workingDirectory);
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Waits at most timeoutSeconds for the end; false if it still runs then.
    bool waitForExit(double timeoutSeconds);
    // The exit status, or 128 plus the signal that ended it; valid after
    // waitForExit gave true.
    int status() const { return status_; }

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// CLOCK_MONOTONIC in nanoseconds, the clock that the swap shims report.
long long monotonicNanoseconds();

#endif
