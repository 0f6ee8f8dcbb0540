#include "ViewerWindow.h"

#include "Supervision.h"

#include <glutwin/StandardOutput.h>

#include <Inventor/events/SoKeyboardEvent.h>

#include <utility>

ViewerWindow::ViewerWindow(const std::string& title, std::function<std::string()> summary, int width, int height, int x,
                           int y, unsigned int displayMode)
    : GlutExaminerWindow(title, width, height, x, y, displayMode)
    , summary(std::move(summary))
{
    offerCommand(capturePNGCommand);
}

SbBool ViewerWindow::processEvent(const SoEvent* event)
{
    if (GlutExaminerWindow::processEvent(event)) {
        return TRUE;
    }
    if (!SO_KEY_PRESS_EVENT(event, I)) {
        return FALSE;
    }
    const std::string lines = summary();
    if (lines.empty()) {
        return FALSE;
    }
    StandardOutput::write(lines);
    return TRUE;
}

void ViewerWindow::handlePostDisplay()
{
    GlutExaminerWindow::handlePostDisplay();
    if (!shown) {
        shown = true;
        reportPhase(WorkPhase::shown);
    }
}
