#include "ProgramHelp.h"
#include "ProgramList.h"
#include "ProgramWindow.h"

#include <glutwin/GlutMaster.h>

namespace {

// What --help says about this program, before what every program shares.
constexpr const char* helpText =
    "Shows three sliders along three edges of a wire-frame box: drag an arrow\n"
    "with the left button, and the 3D text moves along that arrow's direction.\n";

} // namespace

int main(int argc, char** argv)
{
    answerHelp(argc, argv, "", helpText);
    GlutMaster::init(argc, argv);
    ProgramWindow window(programs::arrow_sliders);
    // Does not return: the process ends, with status 1, when the window closes.
    GlutMaster::mainLoop();
    return 0;
}
