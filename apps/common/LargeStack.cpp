#include "LargeStack.h"

#include <climits>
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
    // Started by its own file's path, argv[0] as it was, so that ps, top and
    // pgrep still show the program's name: the kernel names a process after
    // the file that exec was given, and "/proc/self/exe" would make it "exe".
    // Only when that path is gone (the file was removed or replaced, and the
    // link then ends in " (deleted)") the running executable is started
    // through the link, under that name.
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length > 0) {
        path[length] = '\0';
        execv(path, argv);
    }
    execv("/proc/self/exe", argv);
}
