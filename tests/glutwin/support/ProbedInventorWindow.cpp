/*
 * Shows the probe's scene in an Inventor window and counts displays, timers and renders before
 * handing each on to the base class.
 */
#include "ProbedInventorWindow.h"

ProbedInventorWindow::ProbedInventorWindow()
    : GlutWindowInventor("Probed", 160, 120, 40, 40, 50)
{
    // Members are built after the base class, so the scene can only be set here.
    setSceneGraph(probe.root());
}

ProbedInventorWindow::~ProbedInventorWindow()
{
    close();
}

void ProbedInventorWindow::handleDisplay()
{
    ++displays;
    GlutWindowInventor::handleDisplay();
}

void ProbedInventorWindow::handleTimer(unsigned char code)
{
    ++timers;
    if (rearmProbeOnTimer) {
        probe.armSensors();
    }
    GlutWindowInventor::handleTimer(code);
}

void ProbedInventorWindow::render(SbBool clearWindow, SbBool clearZBuffer)
{
    ++renders;
    lastRenderClearedWindow = clearWindow != 0;
    lastRenderClearedDepth = clearZBuffer != 0;
    GlutWindowInventor::render(clearWindow, clearZBuffer);
}
