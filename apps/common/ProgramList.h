#ifndef APPS_COMMON_PROGRAMLIST_H
#define APPS_COMMON_PROGRAMLIST_H

#include <GL/glut.h>

#include <string_view>
#include <vector>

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

// Every program, in the order of apps/programs.txt.
const std::vector<ProgramEntry>& allPrograms();

// The program of that name; ends the process with a message and status 2 for
// any other name.
const ProgramEntry& programEntry(std::string_view name);

#endif
