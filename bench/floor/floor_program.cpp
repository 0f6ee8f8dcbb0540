// The floor of the start-up benchmark: a program without the framework that
// opens the window of the demonstration program named, with the same scene,
// display mode and right-button menu, written straight against GLUT and
// Coin. It runs until its window is closed.
//
// usage: floor_program PROGRAM

#include "DirectWindow.h"
#include "Programs.h"

#include <GL/glut.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    const std::string name = argv[1];
    const ProgramEntry& program = programEntry(name);
    int glutArgc = 1;
    initGlutAndInventor(glutArgc, argv);

    DirectWindow window(program.title, program.width, program.height, program.x, program.y);
    program.showScene(window.scene());
    // The clock's only tick, which keeps its engines running.
    if (name == "clock") {
        window.setTick(50);
    }
    glutMainLoop();
    return 0;
}
