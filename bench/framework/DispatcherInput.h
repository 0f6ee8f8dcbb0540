#ifndef BENCH_FRAMEWORK_DISPATCHERINPUT_H
#define BENCH_FRAMEWORK_DISPATCHERINPUT_H

#include "EventScript.h"

// Input through the framework's dispatcher, as GLUT hands it over: to
// GlutMaster's callbacks, for GLUT's current window, in GLUT's top-down
// coordinates of a window of the benchmarks' size.
class DispatcherInput : public EventSink {
public:
    void motion(SbVec2s position) override;
    void leftButton(bool down, SbVec2s position) override;
    void keyA(SbVec2s position) override;
};

#endif
