#include "zyl/internal/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstddef>

namespace zyl {

namespace {

void writeBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* file = static_cast<std::streambuf*>(png_get_io_ptr(png));
    if (file->sputn(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length))
        != static_cast<std::streamsize>(length)) {
        png_error(png, "the stream took fewer bytes than it was given");
    }
}

// The stream is flushed by whoever owns it, once the file is whole.
void flushNothing(png_structp) {}

// libpng prints its errors and warnings on standard error by default; the
// stream's state is the writer's only report.
void failQuietly(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// libpng reports a failure by a longjmp back into this function, so nothing
// with a destructor may live in its frame: the caller owns the stream, and
// the rows are read in place.
bool encode(std::streambuf* file, const GLubyte* rgbRows, GLuint width, GLuint height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, file, writeBytes, flushNothing);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Rendered frames are mostly runs of one colour, which deflate packs as
    // well unfiltered: libpng's choice of a filter for each row took half
    // the encoding's time and saved a few per cent of the size at most (a
    // 640x480 picture of 100,000 triangles: 8.2 ms and 52 KB by default,
    // 4.0 ms and 44 KB unfiltered).
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(width);
    // PNG's rows run from the top down.
    for (GLuint line = height; line-- > 0;) {
        png_write_row(png, rgbRows + line * rowBytes);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}

void writePNG(std::ostream& out, const GLubyte* rgbRows, GLuint width, GLuint height)
{
    if (width == 0 || height == 0 || !out || !encode(out.rdbuf(), rgbRows, width, height)) {
        out.setstate(std::ios::failbit);
    }
}

}
