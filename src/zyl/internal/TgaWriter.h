#ifndef ZYL_INTERNAL_TGAWRITER_H
#define ZYL_INTERNAL_TGAWRITER_H

#include <GL/gl.h>

#include <ostream>

namespace zyl {

// The largest width or height that the TGA header's 16-bit fields can hold.
constexpr GLuint tgaMaxExtent = 65535;

// Writes an uncompressed 24-bit TGA file of width by height pixels from rows
// laid out as glReadPixels gives GL_RGB bytes (bottom row first, red, green,
// blue, no padding). A width or height above tgaMaxExtent writes nothing and
// sets the stream's failbit rather than a header that lies.
void writeTGA(std::ostream& out, const GLubyte* rgbRows, GLuint width, GLuint height);

}

#endif
