/*
 * Writes a short text header and then the raw rows, last stored row first, because the store
 * begins at the bottom of the image and the file at its top.
 */
#include "zyl/internal/NetpbmWriter.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <new>

namespace zyl {

namespace {

void writeHeader(std::ostream& out, const char* magic, GLuint width, GLuint height)
{
    // Formatted here rather than with operator<<, which would follow the
    // stream's locale (digit grouping) instead of the file format.
    char header[48];
    // Two ten-digit sizes make 29 characters with the newline, so the header fits its buffer.
    const int length = std::snprintf(header, sizeof header, "%s %u %u 255\n", magic, width, height);
    out.write(header, length);
}

}

void writePPM(std::ostream& out, const GLubyte* rgbRows, GLuint width, GLuint height)
{
    writeHeader(out, "P6", width, height);
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(width);
    // The test comes before the decrement: height 3 gives rows 2, 1, 0, and height 0 gives none,
    // without the unsigned counter wrapping inside the loop.
    for (GLuint row = height; row-- > 0;) {
        out.write(reinterpret_cast<const char*>(rgbRows + row * rowBytes), static_cast<std::streamsize>(rowBytes));
    }
}

void writePGM(std::ostream& out, GLuint width, GLuint height, const GreyRow& greyRow)
{
    std::unique_ptr<char[]> row;
    try {
        row.reset(new char[width]);
    } catch (const std::bad_alloc&) {
        out.setstate(std::ios::failbit);
        return;
    }
    writeHeader(out, "P5", width, height);
    out.flush();
    for (GLuint line = height; line-- > 0;) {
        greyRow(line, row.get());
        out.write(row.get(), static_cast<std::streamsize>(width));
    }
}

}
