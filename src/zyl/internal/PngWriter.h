#ifndef ZYL_INTERNAL_PNGWRITER_H
#define ZYL_INTERNAL_PNGWRITER_H

#include <GL/gl.h>

#include <ostream>

namespace zyl {

// Writes an 8-bit RGB PNG file of width by height pixels from rows laid out
// as glReadPixels gives GL_RGB bytes (bottom row first, red, green, blue, no
// padding), compressed with zlib's default level. PNG has no empty images:
// a width or height of 0 writes nothing and sets the stream's failbit, as
// does any failure of the stream or of libpng (the stream then holds part of
// a file at most).
void writePNG(std::ostream& out, const GLubyte* rgbRows, GLuint width, GLuint height);

}

#endif
