#ifndef BENCH_FLOOR_DIRECTCAPTUREWINDOWS_H
#define BENCH_FLOOR_DIRECTCAPTUREWINDOWS_H

#include <vector>

// The capture windows as plain GLUT windows that draw nothing, one for each
// of captureWindows, in that order; gives their GLUT ids.
std::vector<int> openDirectCaptureWindows();

#endif
