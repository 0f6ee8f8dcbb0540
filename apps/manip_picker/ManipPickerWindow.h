#ifndef APPS_MANIP_PICKER_MANIPPICKERWINDOW_H
#define APPS_MANIP_PICKER_MANIPPICKERWINDOW_H

#include <glutwin/GlutWindowInventor.h>

// The picker's window: its constructor opens the 400 by 400 window and builds
// the whole scene, a model read from "luxo.iv" in a wrapper kit, a cube and a
// sphere under a selection node, with the manipulators ready to be attached.
// When "luxo.iv" cannot be opened or read, the process ends there with status
// 1. It adds nothing else to GlutWindowInventor. Owned by main, on its stack;
// use it only from the thread that runs GLUT's main loop.
class ManipPickerWindow : public GlutWindowInventor {
public:
    ManipPickerWindow();
};

#endif
