#ifndef TESTS_HARDENING_PROCESSSTATUS_H
#define TESTS_HARDENING_PROCESSSTATUS_H

#include <e2e/Wait.h>

#include <sys/types.h>

// What Linux says about a running process, read afresh from /proc on every
// call. Each throws std::runtime_error when the process is gone.

// Resident memory, VmRSS, in kilobytes.
long residentKilobytes(pid_t pid);

// Processor time used so far by all of the process's threads, in seconds.
double processorSeconds(pid_t pid);

// Waits, within `timeout`, until the process has used less than half of one
// processor over a stretch of `stretch`: it has caught up with its input.
// True when it did.
bool waitUntilQuiet(pid_t pid, e2e::Milliseconds timeout, e2e::Milliseconds stretch = e2e::Milliseconds(250));

#endif
