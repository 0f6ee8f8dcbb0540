#include "zyl/internal/TgaWriter.h"

#include <cstddef>

namespace zyl {

void writeTGA(std::ostream& out, const GLubyte* rgbRows, GLuint width, GLuint height)
{
    if (width > tgaMaxExtent || height > tgaMaxExtent) {
        out.setstate(std::ios::failbit);
        return;
    }
    // Colour-map fields and origin stay 0; descriptor 0 puts the origin at the
    // lower left, which matches the order of OpenGL's rows.
    // The 18 bytes of the header, laid out by hand.
    // clang-format off
    const unsigned char header[18] = {
        0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        static_cast<unsigned char>(width & 0xFF), static_cast<unsigned char>(width >> 8),
        static_cast<unsigned char>(height & 0xFF), static_cast<unsigned char>(height >> 8),
        24, 0,
    };
    // clang-format on
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    if (!out) {
        return;
    }
    // Each pixel goes straight to the stream's buffer: ostream::write would
    // build a sentry for every three bytes, which costs more than the copy.
    std::streambuf* file = out.rdbuf();
    const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < pixelCount; ++i) {
        const GLubyte* rgb = rgbRows + 3 * i;
        const char bgr[3] = {static_cast<char>(rgb[2]), static_cast<char>(rgb[1]), static_cast<char>(rgb[0])};
        if (file->sputn(bgr, sizeof bgr) != sizeof bgr) {
            out.setstate(std::ios::badbit);
            return;
        }
    }
}

}
