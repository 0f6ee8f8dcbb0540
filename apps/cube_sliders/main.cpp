#include "ProgramList.h"
#include "ProgramStart.h"

namespace {

// What --help says about this program, before what every program shares.
constexpr const char* helpText = "Shows three sliders, drawn as bars, along three edges of a wire-frame box:\n"
                                 "drag a bar with the left button (it turns yellow while you drag), and the\n"
                                 "3D text moves along that bar.\n";

} // namespace

int main(int argc, char** argv)
{
    runProgram(argc, argv, programs::cube_sliders, helpText);
    return 0;
}
