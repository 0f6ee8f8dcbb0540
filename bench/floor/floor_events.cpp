// The floor of bench_events: the same input events on the same scene, each
// handed straight to an SoSceneManager, with the same sensor servicing.

#include "CaseRunner.h"
#include "DirectWindow.h"
#include "EventScript.h"
#include "Programs.h"
#include "SceneManagerInput.h"
#include "Settle.h"

int main(int argc, char** argv)
{
    const RunOptions options = parseRunOptions(argc, argv, true);
    initGlutAndInventor(argc, argv);
    const ProgramEntry& program = programEntry(options.scene);
    DirectWindow window(program.title, benchWindowSize, benchWindowSize, 10, 10);
    program.showScene(window.scene());
    settleWindows();
    SceneManagerInput input(window.scene());
    return runCases(options, eventCases(options.scene, input, window.scene()));
}
