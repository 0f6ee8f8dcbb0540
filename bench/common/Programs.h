#ifndef BENCH_COMMON_PROGRAMS_H
#define BENCH_COMMON_PROGRAMS_H

#include <GL/glut.h>

#include <string>

// The window that each demonstration program opens. The benchmarks open the
// same windows, and the floors copy them, so that both sides draw and handle
// events in windows of one kind.
struct ProgramWindow {
    const char* name;
    const char* title;
    int width;
    int height;
    int x;
    int y;
};

// The program of that name; ends the process with a message for any other.
const ProgramWindow& programWindow(const std::string& name);

// The display mode of every program.
constexpr unsigned int programDisplayMode = GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL;

// The size at which the in-process benchmarks draw every scene.
constexpr int benchWindowSize = 400;

#endif
