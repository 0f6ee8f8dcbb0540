#include "ClockScene.h"
#include "LargeStack.h"
#include "ProgramList.h"
#include "ProgramStart.h"

#include <glutwin/GlutMaster.h>
#include <glutwin/GlutWindowInventor.h>

#include <cstdio>

namespace {

// What --help says about this program, before what every program shares.
constexpr const char* helpText = "Shows an analog clock that keeps the local time. FILE is an Inventor scene\n"
                                 "file whose separators \"HourHand\", \"MinuteHand\" and, if there is one,\n"
                                 "\"SecondHand\" are the hands; without it the clock shows zantic.iv. A file\n"
                                 "that cannot be opened, read or used ends it with a message and status 1.\n";

// The face from the file named on the command line, or the default with a
// note. argc is the count the process received, while glutInit has already
// taken its own options out of argv: "clock -iconic" leaves argc at 2 and
// argv[1] null. Such a command line names no file, so it gets the default
// too.
SoSeparator* chooseClockFace(int argc, char** argv)
{
    if (argc == 2 && argv[1] != nullptr) {
        return readClockFace(argv[1], argv[1]);
    }
    std::fprintf(stderr, "NOTE: You can specify your own geometry file.\n");
    std::fprintf(stderr, "Run: %s inputFile\n", argv[0]);
    std::fprintf(stderr, "Running with the default geometry, %s\n", defaultClockFace);
    return readDefaultClockFace();
}

// Not runProgram: the clock takes a file on its command line, reads it before
// its window exists and needs the window's tick.
int runClock(int argc, char** argv)
{
    startProgram(argc, argv, "[FILE]", helpText);

    // Read before the window exists: a file that cannot be used ends the
    // program without one.
    SoSeparator* face = chooseClockFace(argc, argv);
    const ProgramEntry& program = programs::clock;
    GlutWindowInventor window(program.title, program.width, program.height, program.x, program.y, programDisplayMode);
    showClockFace(window, face);
    // Only the tick makes the window service Inventor's sensor queues, and
    // with them the engines that turn the hands.
    window.setTick(50);

    GlutMaster::mainLoop();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    runWithLargeStack([&] { return runClock(argc, argv); });
}
