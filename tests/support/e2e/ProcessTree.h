#ifndef TESTS_SUPPORT_E2E_PROCESSTREE_H
#define TESTS_SUPPORT_E2E_PROCESSTREE_H

#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// What /proc says about the processes a program is made of, read afresh on
// every call; empty or false for a process that is gone.

// The processes that `pid` started and has not reaped.
std::vector<pid_t> childProcesses(pid_t pid);

// The process that does a program's work: the child that scene_viewer forks
// of itself to read and draw under its watch (same executable, no exec), or
// `pid` itself when it has none.
pid_t workingProcess(pid_t pid);

// Whether the process holds `path` open: a link in /proc/PID/fd ends there.
bool holdsOpen(pid_t pid, const std::string& path);

} // namespace e2e

#endif
