/*
 * Reads one pixel back from the X server and splits it into three colour bytes.
 */
#include "ShownPixel.h"

#include <GL/glx.h>
#include <X11/Xutil.h>

namespace glutwin_test {

std::array<unsigned char, 3> shownPixel(int x, int y)
{
    XImage* image = XGetImage(glXGetCurrentDisplay(), glXGetCurrentDrawable(), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // The casts keep the low 8 bits of each shift: 0x102030 gives 16, 32, 48.
    return {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
            static_cast<unsigned char>(pixel)};
}

}
