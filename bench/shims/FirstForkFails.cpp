// Preloaded (LD_PRELOAD) into scene_viewer, with the first-swap or the
// swap-logging shim, to measure the viewer without its supervision: the
// process's first fork fails (EAGAIN), so that the viewer, which forks its
// working child before anything else forks, goes on unwatched in the process
// that was started, as it does wherever a fork fails. Every later fork (the
// --watch trials) goes through.

#include <cerrno>
#include <dlfcn.h>
#include <unistd.h>

extern "C" pid_t fork()
{
    static bool forkedBefore = false;
    if (!forkedBefore) {
        forkedBefore = true;
        errno = EAGAIN;
        return -1;
    }
    using Fork = pid_t (*)();
    static const auto realFork = reinterpret_cast<Fork>(dlsym(RTLD_NEXT, "fork"));
    return realFork();
}
