#include "ProgramHelp.h"
#include "ProgramList.h"
#include "ProgramWindow.h"

#include <glutwin/GlutMaster.h>

namespace {

// What --help says about this program, before what every program shares.
constexpr const char* helpText =
    "Shows a cone and a slider: drag the white slider left and right with the\n"
    "left button, and its position becomes the cone's bottom radius.\n";

} // namespace

int main(int argc, char** argv)
{
    answerHelp(argc, argv, "", helpText);
    GlutMaster::init(argc, argv);
    ProgramWindow window(programs::cone_dragger);
    // Does not return: the process ends, with status 1, when the window closes.
    GlutMaster::mainLoop();
    return 0;
}
