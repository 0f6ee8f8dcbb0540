/*
 * Polls a condition against a deadline on the steady clock, so that changes to the system time
 * cannot stretch or cut a wait.
 */
#include "Wait.h"

#include <thread>

namespace e2e {

bool waitUntil(const std::function<bool()>& condition, Milliseconds timeout, Milliseconds interval)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(interval);
    }
    return condition();
}

void pause(Milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace e2e
