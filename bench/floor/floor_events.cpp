// The floor of bench_events: the same input events on the same scene, each
// handed straight to an SoSceneManager, with the same sensor servicing.

#include "CaseRunner.h"
#include "DirectWindow.h"
#include "EventScript.h"
#include "SceneManagerInput.h"
#include "Settle.h"

int main(int argc, char** argv)
{
    const RunOptions options = parseRunOptions(argc, argv, true);
    initGlutAndInventor(argc, argv);
    DirectWindow& window = openDirectProgramWindow(options.scene);
    settleWindows();
    SceneManagerInput input(window.scene());
    return runCases(options, eventCases(options.scene, input, window.scene()));
}
