#include "LargeStack.h"

#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <pthread.h>

namespace {

// About 140,000 nesting levels at 720 bytes, and twice what the scene
// viewer lets Coin's reader use at the deepest nesting it shows (20,000
// levels at a bound of 2 KiB); only the pages a deep file really uses are
// ever given memory, but the whole is taken out of the address space at
// once, which `ulimit -v` bounds.
constexpr std::size_t largeStackBytes = std::size_t(96) << 20;

struct Body {
    const std::function<int()>* run;
    sigset_t signals;
};

void* runBody(void* data)
{
    const Body& body = *static_cast<const Body*>(data);
    pthread_sigmask(SIG_SETMASK, &body.signals, nullptr);
    std::exit((*body.run)());
}

} // namespace

void runWithLargeStack(const std::function<int()>& body)
{
    Body thread{&body, {}};
    // Blocked before the thread is made, which starts with them blocked too
    // and unblocks them itself: no signal reaches the main thread meanwhile.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &thread.signals);
    pthread_attr_t attributes;
    pthread_t made{};
    const bool started = pthread_attr_init(&attributes) == 0
        && pthread_attr_setstacksize(&attributes, largeStackBytes) == 0
        && pthread_create(&made, &attributes, runBody, &thread) == 0;
    pthread_attr_destroy(&attributes);
    if (!started) {
        pthread_sigmask(SIG_SETMASK, &thread.signals, nullptr);
        std::exit(body());
    }
    pthread_join(made, nullptr);
    // The body's thread ends the process; it never ends alone.
    std::abort();
}

std::size_t currentStackBytes()
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) {
        return SIZE_MAX;
    }
    std::size_t bytes = 0;
    const bool known = pthread_attr_getstacksize(&attributes, &bytes) == 0;
    pthread_attr_destroy(&attributes);
    return known && bytes != 0 ? bytes : SIZE_MAX;
}
