#ifndef TESTS_GLUTWIN_MENUCREATIONCOUNT_H
#define TESTS_GLUTWIN_MENUCREATIONCOUNT_H

// How many GLUT menus (each with the GL context freeglut makes for it) have
// been created in this process. The test program's glutCreateMenu takes the
// place of freeglut's to count them.
int menusCreated();

#endif
