#include "glutwin/internal/MenuPointer.h"

#include "glutwin/internal/XlibLookUp.h"

#include <GL/glx.h>

namespace glutwin {

void releasePointerForMenu()
{
    constexpr const char* withoutIt = "a release over a menu entry may pick another entry or none";
    static const auto ungrabPointer = XlibLookUp::find<decltype(XUngrabPointer)>("XUngrabPointer", withoutIt);
    static const auto flush = XlibLookUp::find<decltype(XFlush)>("XFlush", withoutIt);
    Display* display = glXGetCurrentDisplay();
    if (ungrabPointer == nullptr || flush == nullptr || display == nullptr) {
        return;
    }
    ungrabPointer(display, CurrentTime);
    // Sent now rather than with freeglut's next request, before the user
    // can have let go of the button.
    flush(display);
}

}
