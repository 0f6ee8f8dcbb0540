#include "ViewerWindow.h"

#include "SceneFile.h"
#include "SceneSummary.h"
#include "Supervision.h"
#include "ViewOptions.h"

#include <glutwin/StandardOutput.h>

#include <Inventor/events/SoKeyboardEvent.h>

#include <cstdio>
#include <filesystem>

ViewerWindow::ViewerWindow(const std::string& programName, const std::string& path, int width, int height, int x, int y,
                           unsigned int displayMode)
    : GlutExaminerWindow(std::filesystem::path(path).filename().string(), width, height, x, y, displayMode)
    , programName(programName)
    , path(path)
{
    offerCommand(capturePNGCommand);
}

void ViewerWindow::setSceneGraph(SoNode* root)
{
    GlutExaminerWindow::setSceneGraph(root);
    // The window's root holds it from here on.
    scene = root;
}

SbBool ViewerWindow::processEvent(const SoEvent* event)
{
    if (GlutExaminerWindow::processEvent(event)) {
        return TRUE;
    }
    if (SO_KEY_PRESS_EVENT(event, I) && scene != nullptr) {
        StandardOutput::write(sceneSummary(path, scene) + "\n");
        return TRUE;
    }
    return FALSE;
}

void ViewerWindow::handlePostDisplay()
{
    GlutExaminerWindow::handlePostDisplay();
    if (!shown) {
        shown = true;
        reportPhase(WorkPhase::shown);
        if (showsNoneOfScene()) {
            std::fprintf(stderr, "%s\n", sceneFileMessage(programName, path, emptyViewProblem("v")).c_str());
        }
    }
}
