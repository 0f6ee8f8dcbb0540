#ifndef TESTS_HARDENING_PROCESSSTATUS_H
#define TESTS_HARDENING_PROCESSSTATUS_H

#include <e2e/Wait.h>

#include <sys/types.h>

// What Linux says about a running process, read afresh from /proc on every
// call. Each throws std::runtime_error when the process is gone.

// Resident memory, VmRSS, of the working process (e2e::workingProcess), in
// kilobytes: the watching parent's pages are nearly all shared with its
// child and never grow.
long residentKilobytes(pid_t pid);

// Processor time used so far by all of the threads of the process and of its
// working process, in seconds.
double processorSeconds(pid_t pid);

// Waits, within `timeout`, until the process has used less than half of one
// processor over a stretch of `stretch`: it has caught up with its input.
// True when it did.
bool waitUntilQuiet(pid_t pid, e2e::Milliseconds timeout, e2e::Milliseconds stretch = e2e::Milliseconds(250));

#endif
