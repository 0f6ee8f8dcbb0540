#ifndef BENCH_COMMON_CAPTUREWINDOWS_H
#define BENCH_COMMON_CAPTUREWINDOWS_H

#include <array>
#include <string>

// The square windows in which captures are measured: their size, which names
// the figures, and their place on a 1280 by 1024 screen. They overlap, which
// does not matter: captures read the back buffer.
struct CaptureWindow {
    int size;
    int x;
    int y;
};

constexpr std::array<CaptureWindow, 2> captureWindows = {{{400, 860, 0}, {1024, 0, 0}}};

// The name of a window's capture file of that number, in the working
// directory: what the framework's capture commands call their files.
std::string captureFileName(int number);

// Clears the colour, depth and stencil buffers of GLUT's current window to
// fixed values, so that every capture reads the same pixels.
void clearForCapture();

#endif
