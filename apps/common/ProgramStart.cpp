/*
 * Runs start-up, window and main loop as one body, on the calling thread or through
 * runWithLargeStack.
 */
#include "ProgramStart.h"

#include "LargeStack.h"
#include "ProgramHelp.h"
#include "ProgramName.h"
#include "ProgramWindow.h"

#include <glutwin/GlutMaster.h>
#include <glutwin/StandardOutput.h>

void startProgram(int argc, char** argv, const char* synopsis, const char* description)
{
    // Registered before answerHelp, which may end the process, so that the help text's output
    // comes under the check too.
    StandardOutput::checkAtExit(programName(argv[0]));
    answerHelp(argc, argv, synopsis, description);
    GlutMaster::init(argc, argv);
}

void runProgram(int argc, char** argv, const ProgramEntry& program, const char* description, StackNeed stack)
{
    const auto run = [&] {
        startProgram(argc, argv, "", description);
        ProgramWindow window(program);
        GlutMaster::mainLoop();
        return 0;
    };
    if (stack == StackNeed::large) {
        runWithLargeStack(run);
    } else {
        run();
    }
}
