#include "LargeStack.h"
#include "ProgramHelp.h"
#include "ProgramList.h"
#include "ProgramWindow.h"

#include <glutwin/GlutMaster.h>

namespace {

// What --help says about this program, before what every program shares.
constexpr const char* helpText =
    "Shows a desk lamp read from luxo.iv, a cube and a sphere. Click an object\n"
    "with the left button to give it a manipulator (a transform box, a\n"
    "trackball, a handle box) and drag that to turn, move or scale the object;\n"
    "Shift-click gives another object one too, a click on empty space takes\n"
    "them all off. When luxo.iv cannot be opened or read it ends with status 1.\n";

} // namespace

int main(int argc, char** argv)
{
    answerHelp(argc, argv, "", helpText);
    // "luxo.iv" may nest deeper than the usual stack allows Inventor to read
    // and draw.
    ensureLargeStack(argv);
    GlutMaster::init(argc, argv);
    ProgramWindow window(programs::manip_picker);
    // Does not return: the process ends, with status 1, when the window closes.
    GlutMaster::mainLoop();
    return 0;
}
