#ifndef APPS_COMMON_PROGRAMWINDOW_H
#define APPS_COMMON_PROGRAMWINDOW_H

#include "ProgramEntry.h"

#include <glutwin/GlutWindowInventor.h>

// A program's window: its constructor opens the window that the program's
// entry in the program list describes and builds the program's scene in it
// with the entry's scene function, which may end the process (the picker's
// when "luxo.iv" cannot be used). It adds nothing else to
// GlutWindowInventor. Owned by main, on its stack; use it only from the
// thread that runs GLUT's main loop.
class ProgramWindow : public GlutWindowInventor {
public:
    explicit ProgramWindow(const ProgramEntry& program);
};

#endif
