/*
 * Decides which reader a file goes to, from its first bytes, its size and, last, its name. Content
 * wins over the extension: a file that starts with "glTF" is glb even when named model.obj. What
 * nothing recognises goes to Coin, and unknownFormatProblem words the complaint by extension. One
 * table serves both directions between extension and format.
 */
#include "ModelFormat.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

struct NamedFormat {
    const char* extension;
    ModelFormat format;
};

// Extensions stand in lower case without the dot, as lowerExtension gives them. A format added
// here is found by name and by extensionOf alike.
constexpr NamedFormat namedFormats[] = {
    {"stl", ModelFormat::stl},     {"obj", ModelFormat::obj},     {"ply", ModelFormat::ply},
    {"gltf", ModelFormat::gltf},   {"glb", ModelFormat::glb},     {"3mf", ModelFormat::threeMf},
    {"dae", ModelFormat::collada}, {"3ds", ModelFormat::threeDs}, {"off", ModelFormat::off},
};

// The empty entry covers names without an extension.
constexpr const char* inventorExtensions[] = {"", "iv", "wrl", "vrml", "wrz", "gz"};

// Cuts off the folders first, so that a dot in a folder's name does not count: "a.b/Part.STL"
// gives "stl", "a.b/part" gives "". A leading dot starts a hidden name, not an extension, so
// ".obj" gives "".
std::string lowerExtension(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string::size_type dot = base.find_last_of('.');
    if (dot == std::string::npos || dot == 0) {
        return "";
    }
    std::string extension = base.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// substr stops at the end of a short head, which then compares unequal instead of being read past.
bool startsWith(std::string_view head, std::string_view prefix)
{
    return head.substr(0, prefix.size()) == prefix;
}

// The caller makes sure that four bytes follow `at`. The bytes 10 27 00 00 give 0x2710, which is
// 10000. Going through unsigned char keeps bytes from 0x80 up from being sign-extended into the
// higher bits.
std::uint32_t littleEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

bool isBinaryStl(std::string_view head, std::uint64_t size)
{
    // The triangle count stands at byte 80, and each triangle takes 50 bytes: 12 of them make 84 +
    // 600 = 684 bytes. The sum is done in 64 bits, as a large count would overflow 32.
    return head.size() >= 84 && size == 84 + 50 * static_cast<std::uint64_t>(littleEndian32(head, 80));
}

// OFF's header line: OFF, with the letters of its variants before it (COFF,
// NOFF, STOFF, 4OFF, ...), then the end of the word.
bool isOffHeader(std::string_view head)
{
    // Without a blank find_first_of gives npos, and min makes the whole head the word. "COFF"
    // passes; "OFFSET" fails, as its last three letters are "SET".
    const std::size_t end = std::min(head.find_first_of(" \t\r\n"), head.size());
    const std::string_view word = head.substr(0, end);
    return word.size() >= 3 && word.size() <= 8 && word.substr(word.size() - 3) == "OFF"
        && std::all_of(word.begin(), word.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// The main chunk of a 3DS file, whose length is that of the whole file.
bool isThreeDs(std::string_view head, std::uint64_t size)
{
    return head.size() >= 6 && startsWith(head, std::string_view("\x4d\x4d", 2)) && littleEndian32(head, 2) == size;
}

} // namespace

ModelFormat modelFormatOf(std::string_view head, std::uint64_t size, const std::string& path)
{
    // Gzipped data goes to Coin whatever its name says.
    if (startsWith(head, "\x1f\x8b") || startsWith(head, "#Inventor") || startsWith(head, "#VRML")) {
        return ModelFormat::coin;
    }
    if (startsWith(head, "glTF")) {
        return ModelFormat::glb;
    }
    if (startsWith(head, "ply\n") || startsWith(head, "ply\r")) {
        return ModelFormat::ply;
    }
    if (startsWith(head, "PK\x03\x04")) {
        return ModelFormat::threeMf;
    }
    if (isBinaryStl(head, size)) {
        return ModelFormat::stl;
    }
    // A blank must follow, so a text that merely begins with "solidity" is not taken for STL.
    if (startsWith(head, "solid") && head.size() > 5 && std::isspace(static_cast<unsigned char>(head[5]))) {
        return ModelFormat::stl;
    }
    if (isThreeDs(head, size)) {
        return ModelFormat::threeDs;
    }
    if (isOffHeader(head)) {
        return ModelFormat::off;
    }
    if (head.find("<COLLADA") != std::string_view::npos) {
        return ModelFormat::collada;
    }
    // Formats without a mark tested above, such as OBJ, are known by extension alone.
    const std::string extension = lowerExtension(path);
    for (const NamedFormat& named : namedFormats) {
        if (extension == named.extension) {
            return named.format;
        }
    }
    return ModelFormat::coin;
}

const char* extensionOf(ModelFormat format)
{
    for (const NamedFormat& named : namedFormats) {
        if (named.format == format) {
            return named.extension;
        }
    }
    // ModelFormat::coin has no row in the table and ends up here.
    return "iv";
}

std::string unknownFormatProblem(const std::string& path)
{
    const std::string extension = lowerExtension(path);
    for (const char* inventor : inventorExtensions) {
        if (extension == inventor) {
            return "is not an Inventor or VRML file";
        }
    }
    return "is not a kind of file the viewer reads (Inventor, VRML, STL, OBJ, PLY, glTF, 3MF, COLLADA, 3DS or OFF)";
}
