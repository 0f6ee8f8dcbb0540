// The framework's cost of one display of a program's scene: GLUT's display
// callback through the dispatcher, the render with both clears and the
// buffer swap. Its floor is floor_frames.

#include "CaseRunner.h"
#include "ProgramWindows.h"
#include "Settle.h"

#include <glutwin/GlutMaster.h>

int main(int argc, char** argv)
{
    const RunOptions options = parseRunOptions(argc, argv, true);
    GlutMaster::init(argc, argv);
    openProgramWindow(options.scene);
    settleWindows();
    return runCases(options, {{"frames/" + options.scene, [] { GlutMaster::displayCallback(); }}});
}
