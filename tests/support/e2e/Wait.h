#ifndef TESTS_SUPPORT_E2E_WAIT_H
#define TESTS_SUPPORT_E2E_WAIT_H

#include <chrono>
#include <functional>

namespace e2e {

using Milliseconds = std::chrono::milliseconds;

// Polls `condition` every `interval` until it holds or `timeout` has passed;
// true when it held. The condition is always asked at least once, and once more
// after the deadline, so a slow machine that misses a poll does not fail.
// Any thread; the condition runs on the caller's thread.
bool waitUntil(const std::function<bool()>& condition, Milliseconds timeout, Milliseconds interval = Milliseconds(20));

// Sleeps for `duration`. Only for pacing input (so that a program sees
// separate motion events), never as the synchronisation of a test.
void pause(Milliseconds duration);

} // namespace e2e

#endif
