#include "ProgramHelp.h"
#include "ProgramList.h"
#include "ProgramWindow.h"

#include <glutwin/GlutMaster.h>

namespace {

// What --help says about this program, before what every program shares.
constexpr const char* helpText =
    "Shows three sliders, drawn as bars, along three edges of a wire-frame box:\n"
    "drag a bar with the left button (it turns yellow while you drag), and the\n"
    "3D text moves along that bar.\n";

} // namespace

int main(int argc, char** argv)
{
    answerHelp(argc, argv, "", helpText);
    GlutMaster::init(argc, argv);
    ProgramWindow window(programs::cube_sliders);
    // Does not return: the process ends, with status 1, when the window closes.
    GlutMaster::mainLoop();
    return 0;
}
