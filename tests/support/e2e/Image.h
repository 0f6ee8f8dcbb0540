#ifndef TESTS_SUPPORT_E2E_IMAGE_H
#define TESTS_SUPPORT_E2E_IMAGE_H

#include "Geometry.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace e2e {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

inline bool operator==(Rgb a, Rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
inline bool operator!=(Rgb a, Rgb b)
{
    return !(a == b);
}
// Prints "rgb(255, 0, 0)", so that GoogleTest messages show colours.
std::ostream& operator<<(std::ostream& out, Rgb colour);

// An 8-bit RGB picture, rows from the top, as X and PPM store them. A value;
// any thread.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgb fill = {});

    // Binary PPM (P6, maxval 255, comments allowed in the header); throws
    // std::runtime_error on anything else or on short data.
    static Image fromPpm(const std::string& bytes);
    static Image readPpm(const std::string& path);
    // Any PNG that libpng reads, turned into 8-bit RGB (alpha dropped);
    // throws std::runtime_error with libpng's reason otherwise.
    static Image fromPng(const std::string& bytes);
    static Image readPng(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    Rect bounds() const { return {0, 0, width_, height_}; }
    bool contains(Point p) const { return bounds().contains(p); }

    // Throw std::out_of_range outside bounds().
    Rgb at(int x, int y) const;
    Rgb at(Point p) const { return at(p.x, p.y); }
    void set(int x, int y, Rgb colour);
    const std::vector<std::uint8_t>& bytes() const { return pixels_; } // r, g, b per pixel

    std::string toPpm() const;
    void writePpm(const std::string& path) const;
    // Through ImageMagick's convert; throws if it fails.
    void writePng(const std::string& path) const;

private:
    void check(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

bool operator==(const Image& a, const Image& b);
inline bool operator!=(const Image& a, const Image& b)
{
    return !(a == b);
}

// Number of pixels whose largest channel difference exceeds `tolerance`;
// pictures of different size count every pixel of the larger one.
int countDifferentPixels(const Image& a, const Image& b, int tolerance = 0);

} // namespace e2e

#endif
