/*
 * Holds 8-bit RGB pictures in one flat byte array and converts them from and to PPM and PNG. Both
 * decoders end in the same layout, three bytes per pixel with no row padding, and pixel access,
 * PPM output and comparison all compute on that layout. PPM is parsed by hand and PNG is read by
 * libpng, while PNG output goes through a temporary PPM that an external tool converts. The
 * path-based readers wrap the in-memory ones and put the path in front of their error text.
 */
#include "Image.h"

#include "Command.h"
#include "TemporaryDirectory.h"

#include <png.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace e2e {

namespace {

// Reads one header number of a PPM, skipping white space and comments.
int readHeaderNumber(const std::string& bytes, std::size_t& at)
{
    // A comment is skipped up to its newline, which the next round takes as white space, so "#
    // made\n640" leaves `at` on the 6.
    while (at < bytes.size()) {
        if (bytes[at] == '#') {
            while (at < bytes.size() && bytes[at] != '\n')
                ++at;
        } else if (std::isspace(static_cast<unsigned char>(bytes[at]))) {
            ++at;
        } else {
            break;
        }
    }
    const std::size_t start = at;
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])))
        ++at;
    // At most six digits are accepted, so the value stays within 999999 and atoi cannot overflow.
    // A minus sign is no digit and fails as an empty number.
    if (at == start || at - start > 6)
        throw std::runtime_error("PPM: bad header number at byte " + std::to_string(start));
    return std::atoi(bytes.substr(start, at - start).c_str());
}

} // namespace

std::ostream& operator<<(std::ostream& out, Rgb colour)
{
    return out << "rgb(" << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ")";
}

Image::Image(int width, int height, Rgb fill)
    : width_(width)
    , height_(height)
{
    pixels_.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int i = 0; i < width * height; ++i)
        pixels_.insert(pixels_.end(), {fill.r, fill.g, fill.b});
}

Image Image::fromPpm(const std::string& bytes)
{
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6')
        throw std::runtime_error("not a binary PPM (P6)");
    std::size_t at = 2;
    const int width = readHeaderNumber(bytes, at);
    const int height = readHeaderNumber(bytes, at);
    const int maxval = readHeaderNumber(bytes, at);
    if (maxval != 255)
        throw std::runtime_error("PPM maxval " + std::to_string(maxval) + ", not 255 (import without -depth 8?)");
    // Exactly one white space byte separates the header from the pixels. Skipping more would
    // swallow pixel bytes that happen to have the value of a space or newline.
    if (at >= bytes.size() || !std::isspace(static_cast<unsigned char>(bytes[at])))
        throw std::runtime_error("PPM: no white space after the header");
    ++at;
    const std::size_t size = static_cast<std::size_t>(width) * height * 3;
    // `at` is at most bytes.size() here, so the unsigned subtraction cannot wrap. Bytes beyond the
    // expected size are accepted and ignored.
    if (bytes.size() - at < size)
        throw std::runtime_error("PPM: " + std::to_string(bytes.size() - at) + " bytes of pixels, "
                                 + std::to_string(size) + " expected for " + std::to_string(width) + "x"
                                 + std::to_string(height));
    Image image;
    image.width_ = width;
    image.height_ = height;
    image.pixels_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
    return image;
}

Image Image::fromPng(const std::string& bytes)
{
    png_image png{};
    // libpng wants the structure zeroed and its version set before the first call.
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
        throw std::runtime_error(std::string("not a PNG: ") + png.message);
    }
    // The format is chosen between the two libpng calls: the first has read the header, the second
    // converts to what is set here. The picture built next must already have its full size,
    // because libpng writes straight into its buffer; a row stride of 0 means rows packed without
    // padding.
    png.format = PNG_FORMAT_RGB;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (png_image_finish_read(&png, nullptr, image.pixels_.data(), 0, nullptr) == 0) {
        png_image_free(&png);
        throw std::runtime_error(std::string("a broken PNG: ") + png.message);
    }
    return image;
}

Image Image::readPng(const std::string& path)
{
    try {
        return fromPng(readFile(path));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

Image Image::readPpm(const std::string& path)
{
    try {
        return fromPpm(readFile(path));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

void Image::check(int x, int y) const
{
    if (!contains({x, y}))
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside a "
                                + std::to_string(width_) + "x" + std::to_string(height_) + " picture");
}

Rgb Image::at(int x, int y) const
{
    check(x, y);
    // Rows come first, then three bytes per pixel: in a picture 4 wide, (1, 2) starts at (2 * 4 +
    // 1) * 3 = 27. The cast makes the product size_t rather than int.
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

void Image::set(int x, int y, Rgb colour)
{
    check(x, y);
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
    pixels_[i] = colour.r;
    pixels_[i + 1] = colour.g;
    pixels_[i + 2] = colour.b;
}

std::string Image::toPpm() const
{
    std::string bytes = "P6\n" + std::to_string(width_) + " " + std::to_string(height_) + "\n255\n";
    bytes.append(pixels_.begin(), pixels_.end());
    return bytes;
}

void Image::writePpm(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary);
    out << toPpm();
    // Closing flushes the buffered bytes, so the test below also catches a write that fails only
    // at the end, such as on a full disk.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void Image::writePng(const std::string& path) const
{
    const std::string ppm = path + ".tmp.ppm";
    writePpm(ppm);
    // The "png:" prefix sets the output format whatever extension `path` has.
    const CommandResult result = runCommand({"convert", ppm, "png:" + path}, "");
    // Removed before the status is looked at, so a failed conversion leaves no temporary file
    // behind.
    std::filesystem::remove(ppm);
    if (result.exitStatus != 0)
        throw std::runtime_error("convert could not write " + path + ": " + result.standardError);
}

bool operator==(const Image& a, const Image& b)
{
    return a.width() == b.width() && a.height() == b.height() && a.bytes() == b.bytes();
}

int countDifferentPixels(const Image& a, const Image& b, int tolerance)
{
    if (a.width() != b.width() || a.height() != b.height())
        return std::max(a.width() * a.height(), b.width() * b.height());
    int count = 0;
    const auto& p = a.bytes();
    const auto& q = b.bytes();
    for (std::size_t i = 0; i < p.size(); i += 3) {
        for (std::size_t c = 0; c < 3; ++c) {
            // The first channel over the limit settles the pixel, which keeps it from being
            // counted twice. With tolerance 5, (10, 20, 30) against (14, 26, 30) differs by 4 and
            // then 6, and counts once.
            if (std::abs(int(p[i + c]) - int(q[i + c])) > tolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

} // namespace e2e
