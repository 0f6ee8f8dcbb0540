#ifndef APPS_COMMON_PROGRAMENTRY_H
#define APPS_COMMON_PROGRAMENTRY_H

#include <GL/glut.h>

class SoSceneManager;

// One demonstration program as apps/programs.txt lists it: its name, its
// window, and the function that builds its scene into a scene manager (the
// program's window, or a benchmark's) and fits or sets its camera there.
struct ProgramEntry {
    const char* name;
    const char* title;
    int width;
    int height;
    int x;
    int y;
    void (*showScene)(SoSceneManager& scene);
};

// The display mode of every program's window.
constexpr unsigned int programDisplayMode = GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL;

#endif
