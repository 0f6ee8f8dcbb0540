// Preloaded (LD_PRELOAD) into a program to log its buffer swaps, without
// changing what it does: each swap appends the CLOCK_MONOTONIC time of its
// end, in nanoseconds, as one line to the file that GLUTWIN_BENCH_SWAP_LOG
// names. An idle program swaps rarely, so the log costs it next to nothing.

#include "SwapHook.h"

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

int openLog()
{
    const char* logFile = std::getenv("GLUTWIN_BENCH_SWAP_LOG");
    return logFile == nullptr ? -1 : open(logFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

}

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    static const int log = openLog();
    realSwapBuffers(display, drawable);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[32];
    char* end = appendDecimal(line, static_cast<unsigned long long>(now.tv_sec) * 1000000000ULL + now.tv_nsec);
    *end++ = '\n';
    writeAll(log, line, static_cast<unsigned long>(end - line));
}
