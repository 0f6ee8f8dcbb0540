#include "ProgramList.h"
#include "ProgramStart.h"

namespace {

// What --help says about this program, before what every program shares.
constexpr const char* helpText = "Shows three sliders along three edges of a wire-frame box: drag an arrow\n"
                                 "with the left button, and the 3D text moves along that arrow's direction.\n";

} // namespace

int main(int argc, char** argv)
{
    runProgram(argc, argv, programs::arrow_sliders, helpText);
    return 0;
}
