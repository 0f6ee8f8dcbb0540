#include "ViewerWindow.h"

#include "SceneFile.h"
#include "Supervision.h"
#include "ViewOptions.h"

#include <glutwin/StandardOutput.h>

#include <Inventor/events/SoKeyboardEvent.h>

#include <cstdio>
#include <utility>

ViewerWindow::ViewerWindow(const std::string& programName, const std::string& title,
                           std::function<std::string()> summary, int width, int height, int x, int y,
                           unsigned int displayMode)
    : GlutExaminerWindow(title, width, height, x, y, displayMode)
    , programName(programName)
    , title(title)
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
    // With nothing to print, the key counts as not handled, so the caller sees FALSE as for any
    // unused key.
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
        // Later redraws skip this block, so a view that turns empty afterwards brings no message.
        shown = true;
        reportPhase(WorkPhase::shown);
        if (showsNoneOfScene()) {
            std::fprintf(stderr, "%s\n", sceneFileMessage(programName, title, emptyViewProblem("v")).c_str());
        }
    }
}
