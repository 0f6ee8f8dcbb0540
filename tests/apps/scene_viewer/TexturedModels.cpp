/*
 * Makes a two-coloured texture, encodes images as PNG or TGA bytes without an image library, and
 * writes scene texts that refer to a texture by file name. writeImageFile picks the encoder by
 * extension and hands JPEG to an outside program. The PNG path runs from pixel rows through a zlib
 * stream into chunks, each stage adding its own checksum. The encoders append to strings that
 * serve as byte buffers, so zero bytes are ordinary content.
 */
#include "TexturedModels.h"

#include <e2e/Command.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

void appendBigEndian32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void appendLittleEndian16(std::string& out, unsigned value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// The CRC of PNG chunks (ISO 3309, reflected polynomial 0xEDB88320).
std::uint32_t crc32(const std::string& bytes)
{
    // Built once, on the first call. Each entry is its index after eight single-bit steps: 128
    // shifts down to 1 in seven, and the eighth makes it 0xEDB88320.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Keeps two sums modulo 65521: a of the bytes, starting at 1, and b of the successive values of a.
// The single byte 97 gives a = b = 98, so the result is 0x00620062.
std::uint32_t adler32(const std::string& bytes)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        // The cast keeps bytes from 128 up positive where char is signed; without it they would
        // spoil the sum.
        a = (a + static_cast<std::uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// A zlib stream that holds `data` in stored blocks of at most 65535 bytes.
std::string storedZlibStream(const std::string& data)
{
    // Deflate with a 32 KiB window, no dictionary; 0x7801 is a multiple of 31.
    std::string stream = "\x78\x01";
    constexpr std::size_t largestBlock = 65535;
    std::size_t offset = 0;
    // The body runs once even for empty data, since the stream needs a final block. 70000 bytes
    // make two blocks, of 65535 and 4465.
    do {
        const std::size_t length = std::min(largestBlock, data.size() - offset);
        const bool last = offset + length == data.size();
        // The lowest bit marks the final block and the next two, zero, mean stored. A stored
        // block's length starts on a byte boundary, so the header takes a whole byte.
        stream.push_back(last ? '\x01' : '\x00');
        appendLittleEndian16(stream, static_cast<unsigned>(length));
        // The length is followed by its complement, which readers check: 12352 is 0x3040, written
        // 40 30, then BF CF.
        appendLittleEndian16(stream, static_cast<unsigned>(~length & 0xFFFF));
        stream.append(data, offset, length);
        offset += length;
    } while (offset < data.size());
    // The checksum covers the original data, not the block headers, and unlike the lengths is
    // written high byte first.
    appendBigEndian32(stream, adler32(data));
    return stream;
}

void appendChunk(std::string& png, const char* type, const std::string& data)
{
    // The length counts the data alone, while the CRC below covers the four letters of the type as
    // well.
    appendBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = type + data;
    png += typed;
    appendBigEndian32(png, crc32(typed));
}

} // namespace

e2e::Image textureHalves()
{
    constexpr int size = 64;
    e2e::Image image(size, size, textureLeftColour);
    for (int y = 0; y < size; ++y) {
        for (int x = size / 2; x < size; ++x) {
            image.set(x, y, textureRightColour);
        }
    }
    return image;
}

std::string pngFile(const e2e::Image& image)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    appendBigEndian32(header, static_cast<std::uint32_t>(image.width()));
    appendBigEndian32(header, static_cast<std::uint32_t>(image.height()));
    // Bit depth 8, colour type 2 (RGB), deflate, adaptive filtering, no
    // interlace.
    header += std::string("\x08\x02\x00\x00\x00", 5);
    appendChunk(png, "IHDR", header);

    std::string rows;
    // Each row is a filter byte and three bytes a pixel: the 64 x 64 texture gives 64 * 193 =
    // 12352 bytes, which fit in one stored block.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * 3;
    for (int y = 0; y < image.height(); ++y) {
        rows.push_back('\0'); // filter type None
        rows.append(reinterpret_cast<const char*>(image.bytes().data()) + y * rowBytes, rowBytes);
    }
    appendChunk(png, "IDAT", storedZlibStream(rows));
    appendChunk(png, "IEND", "");
    return png;
}

std::string tgaFile(const e2e::Image& image)
{
    // No image identifier, no colour map, type 2 (uncompressed true colour),
    // origin 0 0.
    std::string tga(12, '\0');
    tga[2] = 2;
    // Width, height, pixel depth and descriptor fill bytes 12 to 17 and complete the 18-byte
    // header. The sizes have 16 bits each, so neither side may exceed 65535.
    appendLittleEndian16(tga, static_cast<unsigned>(image.width()));
    appendLittleEndian16(tga, static_cast<unsigned>(image.height()));
    tga.push_back(24);
    // Bit 5: the first row is the top one.
    tga.push_back(0x20);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const e2e::Rgb pixel = image.at(x, y);
            // TGA stores a pixel as blue, green, red.
            tga.push_back(static_cast<char>(pixel.b));
            tga.push_back(static_cast<char>(pixel.g));
            tga.push_back(static_cast<char>(pixel.r));
        }
    }
    return tga;
}

void writeImageFile(const e2e::Image& image, const std::string& path)
{
    // The comparison is exact, so ".PNG" or ".jpeg" ends in the exception below.
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension == ".jpg") {
        const std::string ppm = path + ".ppm";
        image.writePpm(ppm);
        // The "jpeg:" prefix sets the output format whatever the path looks like.
        e2e::runChecked({"convert", ppm, "-quality", "95", "jpeg:" + path}, "");
        std::filesystem::remove(ppm);
        return;
    }
    std::string bytes;
    if (extension == ".png") {
        bytes = pngFile(image);
    } else if (extension == ".tga") {
        bytes = tgaFile(image);
    } else {
        throw std::runtime_error("no image format for " + path);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out write errors that the destructor would swallow; a file that could
    // not be opened fails the same test.
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string inventorTexturedCube(const std::string& textureFile)
{
    // The white material leaves the texture's colours unchanged where the two are multiplied. The
    // file name goes in unescaped, so it must hold no quotation mark.
    return "#Inventor V2.1 ascii\n"
           "\n"
           "Separator {\n"
           "    LightModel { model BASE_COLOR }\n"
           "    Material { diffuseColor 1 1 1 }\n"
           "    Texture2 { filename \""
        + textureFile
        + "\" }\n"
          "    Cube { width 2 height 2 depth 2 }\n"
          "}\n";
}

std::string vrml2TexturedCube(const std::string& textureFile)
{
    return "#VRML V2.0 utf8\n"
           "\n"
           "Shape {\n"
           "    appearance Appearance { texture ImageTexture { url \""
        + textureFile
        + "\" } }\n"
          "    geometry Box { size 2 2 2 }\n"
          "}\n";
}

std::string vrml2BoxBeforeTheSky()
{
    // The sky must agree with skyColour in the header: 0.2, 0.6 and 0.3 of 255 are 51, 153 and
    // 76.5, which is 76 there.
    return "#VRML V2.0 utf8\n"
           "\n"
           "Background { skyColor [ 0.2 0.6 0.3 ] }\n"
           "Shape {\n"
           "    appearance Appearance { material Material { diffuseColor 0.8 0.8 0.8 } }\n"
           "    geometry Box { size 2 2 2 }\n"
           "}\n";
}
