#ifndef BENCH_COMMON_INPUTCALLBACK_H
#define BENCH_COMMON_INPUTCALLBACK_H

#include <functional>

// Runs work inside a GLUT input callback of GLUT's current window, as if the
// pointer had moved over it: a passive-motion event sent to the window
// through Xlib makes GLUT call it. The window's passive-motion callback stays
// replaced afterwards. Needs the window mapped (see settleWindows).
void runInsideInputCallback(const std::function<void()>& work);

#endif
