#ifndef ZYL_INTERNAL_NETPBMWRITER_H
#define ZYL_INTERNAL_NETPBMWRITER_H

#include <GL/gl.h>

#include <functional>
#include <ostream>

namespace zyl {

// Turns row line of a one-channel store (0 is the bottom row) into the
// width bytes at grey.
using GreyRow = std::function<void(GLuint line, char* grey)>;

// Writes a binary PPM file (P6, maxval 255) of width by height pixels from
// rows laid out as glReadPixels gives GL_RGB bytes (bottom row first, no
// padding); the file's rows run from the top down.
void writePPM(std::ostream& out, const GLubyte* rgbRows, GLuint width, GLuint height);

// Writes a binary PGM file (P5, maxval 255) of width by height pixels, the
// rows from the top down, each made by greyRow and handed to the stream in one
// write. When the row buffer cannot be allocated nothing is written and the
// stream's failbit is set.
void writePGM(std::ostream& out, GLuint width, GLuint height, const GreyRow& greyRow);

}

#endif
