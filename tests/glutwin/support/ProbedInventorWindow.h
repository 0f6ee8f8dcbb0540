#ifndef TESTS_GLUTWIN_PROBEDINVENTORWINDOW_H
#define TESTS_GLUTWIN_PROBEDINVENTORWINDOW_H

#include "InventorProbe.h"

#include <glutwin/GlutWindowInventor.h>

// An Inventor window showing an InventorProbe's scene, counting its displays,
// timers and renders, and exposing what the tests need to see. It closes
// itself when destroyed.
class ProbedInventorWindow : public GlutWindowInventor {
public:
    ProbedInventorWindow();
    ~ProbedInventorWindow();

    void handleDisplay() override;
    void handleTimer(unsigned char code) override;
    void render(SbBool clearWindow, SbBool clearZBuffer) override;
    using SoSceneManager::render;

    int id() const { return windowId; }
    int viewportHeight() { return viewport.height(); }
    bool managerActive() const { return isActive() != 0; }

    InventorProbe probe;
    int displays = 0;
    int timers = 0;
    int renders = 0;
    bool lastRenderClearedWindow = false;
    bool lastRenderClearedDepth = false;
    // When set, each timer arms the probe's sensors again before it is handled.
    bool rearmProbeOnTimer = false;
};

#endif
