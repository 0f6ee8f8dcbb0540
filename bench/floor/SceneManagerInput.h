#ifndef BENCH_FLOOR_SCENEMANAGERINPUT_H
#define BENCH_FLOOR_SCENEMANAGERINPUT_H

#include "EventScript.h"

class SoEvent;
class SoSceneManager;

// The floor of the event benchmarks: each input built as an Inventor event,
// handed straight to the scene manager's processEvent, then Inventor's timer
// and delay queues serviced, as the framework services them.
class SceneManagerInput : public EventSink {
public:
    explicit SceneManagerInput(SoSceneManager& scene);

    void motion(SbVec2s position) override;
    void leftButton(bool down, SbVec2s position) override;
    void keyA(SbVec2s position) override;

private:
    void deliver(SoEvent& event, SbVec2s position);

    SoSceneManager& scene;
};

#endif
