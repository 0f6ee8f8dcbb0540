#ifndef ZYL_INTERNAL_IGNOREDFILESIZESIGNAL_H
#define ZYL_INTERNAL_IGNOREDFILESIZESIGNAL_H

#include <csignal>

namespace zyl {

// While it lives, a write beyond the file-size limit (`ulimit -f`) fails
// with EFBIG instead of ending the process by SIGXFSZ, whose default action
// kills it and leaves the part of the file written so far. Only the default
// disposition is replaced: a program that ignores or handles the signal
// itself keeps its choice, and its handler still runs. The previous
// disposition comes back when this goes. The disposition is the process's:
// meant for the thread of GLUT's main loop, around a write of its own.
class IgnoredFileSizeSignal {
public:
    IgnoredFileSizeSignal();
    ~IgnoredFileSizeSignal();
    IgnoredFileSizeSignal(const IgnoredFileSizeSignal&) = delete;
    IgnoredFileSizeSignal& operator=(const IgnoredFileSizeSignal&) = delete;

private:
    struct sigaction previous {};
    bool replaced = false;
};

}

#endif
