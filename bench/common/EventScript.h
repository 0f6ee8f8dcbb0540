#ifndef BENCH_COMMON_EVENTSCRIPT_H
#define BENCH_COMMON_EVENTSCRIPT_H

#include "BenchCase.h"

#include <Inventor/SbLinear.h>

#include <string>
#include <vector>

class SoSceneManager;

// Where the event benchmarks send their input: the framework's dispatcher, or
// for the floor the scene manager directly. Positions are Inventor's, with
// the origin at the lower left of the window.
class EventSink {
public:
    // The pointer moves with the left button held.
    virtual void motion(SbVec2s position) = 0;
    virtual void leftButton(bool down, SbVec2s position) = 0;
    // The "a" key is pressed.
    virtual void keyA(SbVec2s position) = 0;

protected:
    ~EventSink() = default;
};

// The event cases on the scene of the program named, each aimed at a dragger
// of the scene: events/PROGRAM/motion (one motion of a drag under way, back
// and forth), events/PROGRAM/press_release (one click) and events/PROGRAM/key
// (one key press). In manip_picker the dragger is the sphere's handle box,
// which a click on the sphere brings. The sink and the scene must outlive the
// cases.
std::vector<BenchCase> eventCases(const std::string& program, EventSink& sink, SoSceneManager& scene);

#endif
