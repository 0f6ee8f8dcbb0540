#include "ProgramList.h"
#include "ProgramStart.h"

namespace {

// What --help says about this program, before what every program shares.
constexpr const char* helpText = "Shows a desk lamp read from luxo.iv, a cube and a sphere. Click an object\n"
                                 "with the left button to give it a manipulator (a transform box, a\n"
                                 "trackball, a handle box) and drag that to turn, move or scale the object;\n"
                                 "Shift-click gives another object one too, a click on empty space takes\n"
                                 "them all off. When luxo.iv cannot be opened or read it ends with status 1.\n";

} // namespace

int main(int argc, char** argv)
{
    // "luxo.iv" may nest deeper than the usual stack allows Inventor to read
    // and draw.
    runProgram(argc, argv, programs::manip_picker, helpText, StackNeed::large);
    return 0;
}
