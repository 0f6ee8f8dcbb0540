#include "LargeStack.h"

#include <sys/resource.h>
#include <unistd.h>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

namespace {

// About 370,000 nesting levels; only the pages a deep file really uses are
// ever given memory.
constexpr rlim_t largeStackBytes = rlim_t(256) << 20;

bool runningUnderValgrind()
{
#ifdef RUNNING_ON_VALGRIND
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

} // namespace

void ensureLargeStack(char** argv)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= largeStackBytes) {
        return;
    }
    rlim_t wanted = largeStackBytes;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted) {
        wanted = limit.rlim_max;
    }
    // Raised once already as far as the hard limit allows: this is the
    // restarted program, or one that cannot have more.
    if (wanted <= limit.rlim_cur || runningUnderValgrind()) {
        return;
    }
    limit.rlim_cur = wanted;
    if (setrlimit(RLIMIT_STACK, &limit) != 0) {
        return;
    }
    // The running executable itself, even if its file was replaced meanwhile.
    execv("/proc/self/exe", argv);
}
