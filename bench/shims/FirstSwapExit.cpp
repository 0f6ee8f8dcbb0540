// Preloaded (LD_PRELOAD) into a program to end it right after its first
// buffer swap, with exit status 0, so that the time and the instructions from
// exec to the first frame can be measured from outside without changing the
// program. When GLUTWIN_BENCH_SWAP_TIME names a file, the CLOCK_MONOTONIC
// time of the swap, in nanoseconds, is written there first.

#include "SwapHook.h"

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    realSwapBuffers(display, drawable);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);

    if (const char* timeFile = std::getenv("GLUTWIN_BENCH_SWAP_TIME")) {
        char line[32];
        char* end = appendDecimal(line, static_cast<unsigned long long>(now.tv_sec) * 1000000000ULL + now.tv_nsec);
        *end++ = '\n';
        const int fd = open(timeFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        writeAll(fd, line, static_cast<unsigned long>(end - line));
        close(fd);
    }
    // Not exit: the program's and the libraries' clean-up are not part of
    // its start-up.
    _exit(0);
}
