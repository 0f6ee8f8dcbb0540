// The framework's cost of one input event on a program's scene: GLUT's
// callback through the dispatcher, the event translation, processEvent and
// the sensor servicing. Its floor is floor_events.

#include "CaseRunner.h"
#include "DispatcherInput.h"
#include "EventScript.h"
#include "ProgramWindows.h"
#include "Settle.h"

#include <glutwin/GlutMaster.h>
#include <glutwin/GlutWindowInventor.h>

int main(int argc, char** argv)
{
    const RunOptions options = parseRunOptions(argc, argv, true);
    GlutMaster::init(argc, argv);
    GlutWindowInventor& window = openProgramWindow(options.scene);
    settleWindows();
    DispatcherInput input;
    return runCases(options, eventCases(options.scene, input, window));
}
