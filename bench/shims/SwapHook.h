#ifndef BENCH_SHIMS_SWAPHOOK_H
#define BENCH_SHIMS_SWAPHOOK_H

#include <GL/glx.h>

// The glXSwapBuffers of the libraries that the preloading shim stands in
// front of (GLUT's swap ends up there, whoever calls it).
void realSwapBuffers(Display* display, GLXDrawable drawable);

// Writes text to the file descriptor whole, with nothing but system calls:
// the shims run inside programs that must not notice them.
void writeAll(int fd, const char* text, unsigned long length);

// Writes value in decimal from position on, returns the end.
char* appendDecimal(char* position, unsigned long long value);

#endif
