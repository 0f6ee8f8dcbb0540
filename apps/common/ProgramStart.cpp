#include "ProgramStart.h"

#include "LargeStack.h"
#include "ProgramHelp.h"
#include "ProgramName.h"
#include "ProgramWindow.h"

#include <glutwin/GlutMaster.h>
#include <glutwin/StandardOutput.h>

void startProgram(int argc, char** argv, const char* synopsis, const char* description, StackNeed stack)
{
    StandardOutput::checkAtExit(programName(argv[0]));
    answerHelp(argc, argv, synopsis, description);
    if (stack == StackNeed::large) {
        ensureLargeStack(argv);
    }
    GlutMaster::init(argc, argv);
}

void runProgram(int argc, char** argv, const ProgramEntry& program, const char* description, StackNeed stack)
{
    startProgram(argc, argv, "", description, stack);
    ProgramWindow window(program);
    GlutMaster::mainLoop();
}
