#include "ManipPickerWindow.h"

#include <LargeStack.h>
#include <glutwin/GlutMaster.h>

int main(int argc, char** argv)
{
    // "luxo.iv" may nest deeper than the usual stack allows Inventor to read
    // and draw.
    ensureLargeStack(argv);
    GlutMaster::init(argc, argv);
    ManipPickerWindow window;
    // Does not return: the process ends, with status 1, when the window closes.
    GlutMaster::mainLoop();
    return 0;
}
