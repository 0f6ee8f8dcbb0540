#ifndef TESTS_GLUTWIN_SHOWNPIXEL_H
#define TESTS_GLUTWIN_SHOWNPIXEL_H

#include <array>

namespace glutwin_test {

// The colour that the X server shows at (x, y), counted from the top-left
// corner, of the drawable of the current GLX context: what a user would see,
// as opposed to what lies in OpenGL's buffers.
std::array<unsigned char, 3> shownPixel(int x, int y);

}

#endif
