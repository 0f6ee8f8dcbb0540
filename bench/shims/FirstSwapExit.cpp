// Preloaded (LD_PRELOAD) into a program to end it right after its first
// buffer swap, with exit status 0, so that the time and the instructions from
// exec to the first frame can be measured from outside without changing the
// program. When GLUTWIN_BENCH_SWAP_TIME names a file, the CLOCK_MONOTONIC
// time of the swap, in nanoseconds, is written there first. When
// GLUTWIN_BENCH_MODEL_FRAME is set, the first swap is the first one whose
// frame shows a model (ModelFrame.h): the swaps before it go on as usual, and
// every swap up to that one pays for reading its frame back.

#include "ModelFrame.h"
#include "SwapHook.h"

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    static const bool modelFrameOnly = std::getenv("GLUTWIN_BENCH_MODEL_FRAME") != nullptr;
    // Read before the swap: afterwards the back buffer's content is undefined.
    if (modelFrameOnly && !backBufferShowsModel(display, drawable)) {
        realSwapBuffers(display, drawable);
        // Without a window manager nothing exposes the window again, and a
        // program that drew its first frame too early (the Qt viewer) would
        // never draw its model. A window manager's reparenting would expose
        // it: the shim asks the server for that expose, the same way for
        // every program.
        XClearArea(display, drawable, 0, 0, 0, 0, True);
        XFlush(display);
        return;
    }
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
