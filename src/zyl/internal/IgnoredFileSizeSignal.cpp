/*
 * Swaps the default action of SIGXFSZ for SIG_IGN on construction and puts the saved one back on
 * destruction, only if the swap succeeded.
 */
#include "zyl/internal/IgnoredFileSizeSignal.h"

namespace zyl {

IgnoredFileSizeSignal::IgnoredFileSizeSignal()
{
    if (sigaction(SIGXFSZ, nullptr, &previous) != 0) {
        return;
    }
    // SIG_IGN also differs from SIG_DFL, so an ignored signal is left alone.
    const bool hasHandler = (previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL;
    if (hasHandler) {
        return;
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    replaced = sigaction(SIGXFSZ, &ignore, nullptr) == 0;
}

IgnoredFileSizeSignal::~IgnoredFileSizeSignal()
{
    if (replaced) {
        sigaction(SIGXFSZ, &previous, nullptr);
    }
}

}
