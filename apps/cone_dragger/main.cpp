#include "ProgramList.h"
#include "ProgramStart.h"

namespace {

// What --help says about this program, before what every program shares.
constexpr const char* helpText = "Shows a cone and a slider: drag the white slider left and right with the\n"
                                 "left button, and its position becomes the cone's bottom radius.\n";

} // namespace

int main(int argc, char** argv)
{
    runProgram(argc, argv, programs::cone_dragger, helpText);
    return 0;
}
