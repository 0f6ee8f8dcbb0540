/*
 * Builds scene files of extreme size, depth or repetition, either as strings or as compressed
 * files on disk. The text scenes are put together by plain concatenation, with loops for the parts
 * that grow with an argument. Binary scenes come about in two ways: binaryOf lets Inventor read a
 * text and write it out again, while the others lay down the words themselves through binaryString
 * and binaryNumber. The two writers of points only choose a head, a repeated piece and a tail, and
 * leave the streaming to writeGzipped. The functions share no state of their own, and those that
 * check for failure throw std::runtime_error.
 */
#include "HostileScenes.h"

#include "TestScenes.h"

#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodes/SoSeparator.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <zlib.h>

std::string nestedToDepth(int depth)
{
    // The material's braces are the deepest level.
    return nestedScene(depth - 1);
}

std::string cubeNamed(std::size_t bytes)
{
    return "#Inventor V2.1 ascii\n\nSeparator { Material { diffuseColor 1 0 0 } DEF " + std::string(bytes, 'N')
        + " Cube { } }\n";
}

std::string sharedChainUsedDeeper(int levels)
{
    std::string chain;
    // DEF binds to the first separator of the chain, so `levels` must be at least 1 for "Deep" to
    // name a chain and not the bare cube.
    for (int i = 0; i < levels; ++i) {
        chain += "Separator {\n";
    }
    std::string close(static_cast<std::size_t>(levels), '}');
    return "#Inventor V2.1 ascii\n\nDEF Deep " + chain + "Cube { }\n" + close + "\n" + chain + "USE Deep\n" + close
        + "\nUSE Deep\n";
}

std::string extrusionOf(int section, int spine)
{
    std::string text = "#VRML V2.0 utf8\n\nShape { geometry Extrusion {\ncrossSection [";
    // Points fill rows of ten, so no two coincide: number 23 lies at 3 2.
    for (int i = 0; i < section; ++i) {
        text += " " + std::to_string(i % 10) + " " + std::to_string(i / 10) + ",";
    }
    text += " ]\nspine [";
    for (int i = 0; i < spine; ++i) {
        text += " 0 " + std::to_string(i) + " 0,";
    }
    return text + " ] } }\n";
}

std::string nestedRepetitions()
{
    // The second matrix moves its copy up by 2. The product is 2 * 1000 * 100 * 5 cubes.
    return "#Inventor V2.1 ascii\n\nSeparator { MultipleCopy {\n"
           "matrix [ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1, 1 0 0 0 0 1 0 0 0 0 1 0 2 0 0 1 ]\n"
           "Array { numElements1 1000 numElements2 100 Array { numElements1 5 Cube { } } } } }\n";
}

std::string sharedDoubling(int levels)
{
    std::string text = "#Inventor V2.1 ascii\n\nSeparator {\nDEF L0 Separator { Translation { translation 1 0 0 } "
                       "Cube { } }\n";
    // Each definition is itself a child of the outer separator and is drawn there too, besides its
    // uses: 3 levels give 1 + 2 + 4 + 8 = 15 cubes. L0 is a separator, so its translation does not
    // add up from one use to the next.
    for (int i = 1; i <= levels; ++i) {
        const std::string before = "L" + std::to_string(i - 1);
        text += "DEF L" + std::to_string(i) + " Group { USE " + before + " USE " + before + " }\n";
    }
    return text + "}\n";
}

std::string nurbsSurfaceAfterComment(int u, int v, std::size_t comment)
{
    // Words of a comment, not one run: a run that long is refused as a name.
    std::string padding;
    // Whole words only, so the length rounds up to a multiple of eight: 20 bytes asked for become
    // 24.
    while (padding.size() < comment) {
        padding += "padding ";
    }
    return "#Inventor V2.1 ascii\n\n#" + padding
        + "\nSeparator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\nNurbsSurface { numUControlPoints "
        + std::to_string(u) + " numVControlPoints " + std::to_string(v) + " } }\n";
}

std::string nurbsSurfaceGrid(int n, const std::string& complexity)
{
    std::string points;
    std::string knots = "0 0 0 0";
    for (int i = 0; i < n * n; ++i) {
        points += std::to_string(i % n) + " " + std::to_string(i / n) + " " + std::to_string(i % 3) + ",";
    }
    // Order 4 needs n + 4 knots, with the end values four times each so that the surface reaches
    // its border. For n = 6 the vector is 0 0 0 0 1 2 3 3 3 3, ten knots with three spans each
    // way, hence 9 patches. `n` must be at least 4.
    for (int i = 1; i < n - 3; ++i) {
        knots += " " + std::to_string(i);
    }
    for (int i = 0; i < 4; ++i) {
        knots += " " + std::to_string(n - 3);
    }
    const std::string side = std::to_string(n);
    return "#Inventor V2.1 ascii\n\nSeparator { Complexity { value " + complexity + " }\nCoordinate3 { point [ "
        + points + " ] }\nNurbsSurface { numUControlPoints " + side + " numVControlPoints " + side + "\nuKnotVector [ "
        + knots + " ] vKnotVector [ " + knots + " ] } }\n";
}

std::string binaryOf(const std::string& text)
{
    SoSeparator* root = readScene(text);
    if (root == nullptr) {
        throw std::runtime_error("Inventor cannot read the text to write in binary");
    }
    SoOutput output;
    output.setBinary(TRUE);
    // The buffer grows through realloc and may move, so its address is asked for again after
    // writing, and it is this function that frees it.
    output.setBuffer(std::malloc(1024), 1024, std::realloc);
    SoWriteAction(&output).apply(root);
    void* buffer = nullptr;
    size_t size = 0;
    output.getBuffer(buffer, size);
    // Built with the size, since binary data holds zero bytes, and before the buffer is freed.
    std::string bytes(static_cast<const char*>(buffer), size);
    std::free(buffer);
    root->unref();
    return bytes;
}

std::string binaryHeader()
{
    // The two spaces bring the header to 24 bytes; as strings and numbers also take multiples of
    // four, everything after it stays aligned to four bytes.
    return "#Inventor V2.1 binary  \n";
}

std::string binaryString(const std::string& text)
{
    // The outer remainder turns a padding of 4 into 0: "Cube" gets none, "USE" one byte,
    // "Separator" three. The length written before the text leaves the padding out.
    const std::size_t padding = (4 - text.size() % 4) % 4;
    return binaryNumber(static_cast<std::int32_t>(text.size())) + text + std::string(padding, '\0');
}

std::string binaryNumber(std::int32_t number)
{
    // Unsigned, so that shifting a negative number brings in zeros. 258 becomes the bytes 0 0 1 2.
    const auto bits = static_cast<std::uint32_t>(number);
    // Big-endian, whatever the machine.
    const char bytes[4] = {static_cast<char>(bits >> 24), static_cast<char>(bits >> 16), static_cast<char>(bits >> 8),
                           static_cast<char>(bits)};
    return std::string(bytes, 4);
}

std::string replacedOnce(const std::string& bytes, const std::string& from, const std::string& to)
{
    const std::size_t at = bytes.find(from);
    // The second search starts one byte further on, so overlapping matches count as two and are
    // refused as well.
    if (at == std::string::npos || bytes.find(from, at + 1) != std::string::npos) {
        throw std::runtime_error("the bytes to replace are not there once");
    }
    return bytes.substr(0, at) + to + bytes.substr(at + from.size());
}

std::string fontNamed(std::size_t bytes)
{
    return "#Inventor V2.1 ascii\n\nSeparator { FontStyle { name \"" + std::string(bytes, 'N')
        + "\" } Text2 { string \"a\" } }\n";
}

std::string labelBehindAHash()
{
    std::string lines;
    for (int i = 0; i < 1000; ++i) {
        lines += "word word word word word word word word word word word word word word \n";
    }
    // The label's opening quote stands on the same line as the #, so a scan that skips to the end
    // of that line misses it.
    return "#Inventor V2.1 ascii\n\nSeparator { Info { string a# } Label { label \"" + lines + "\" } }\n";
}

std::string kitUsingItself(const std::string& kit, const std::string& part)
{
    return "#Inventor V2.1 ascii\n\nDEF K " + kit + " { " + part + " Separator { USE K } }\n";
}

// A node is its type, then in a file of version 2.1 a word of flags (2 for
// a group), its count of fields with each field's name and value, and a
// group's count of children; a nodekit ends with a word of its own.
std::string binaryKitUsingItself(const std::string& kit, const std::string& part)
{
    const std::string separatorUsingK = binaryString("Separator") + binaryNumber(2) + binaryNumber(0) + binaryNumber(1)
        + binaryString("USE") + binaryString("K");
    // The kit has flags 0 and one field, whose name is `part` and whose value is the whole
    // separator; the last 0 is the nodekit's closing word.
    return binaryHeader() + binaryString("DEF") + binaryString("K") + binaryString(kit) + binaryNumber(0)
        + binaryNumber(1) + binaryString(part) + separatorUsingK + binaryNumber(0);
}

std::string binaryNestedToDepth(int levels)
{
    // The final 1 announces one child, which is the next level. Counts take the place of closing
    // braces, so nothing has to follow the cube.
    const std::string separator = binaryString("Separator") + binaryNumber(2) + binaryNumber(0) + binaryNumber(1);
    std::string file = binaryHeader();
    file.reserve(file.size() + separator.size() * static_cast<std::size_t>(levels) + 16);
    for (int i = 0; i < levels; ++i) {
        file += separator;
    }
    return file + binaryString("Cube") + binaryNumber(0) + binaryNumber(0);
}

std::string nestingHiddenInStrings(int levels)
{
    std::string file = "#Inventor V2.1 ascii\n\n";
    // The string's value is }} and ends at the space; the brace after it closes Info. The
    // separator stays open until the second loop closes it.
    const std::string level = "Separator { Info { string }} }\n";
    file.reserve(file.size() + (level.size() + 2) * static_cast<std::size_t>(levels) + 16);
    for (int i = 0; i < levels; ++i) {
        file += level;
    }
    file += "Cube { }\n";
    for (int i = 0; i < levels; ++i) {
        file += "}\n";
    }
    return file;
}

void writeGzipped(const std::string& path, const std::string& head, const std::string& repeated, std::size_t times,
                  const std::string& tail)
{
    gzFile file = gzopen(path.c_str(), "wb1");
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + path);
    }
    // Whole blocks of the repeated text at a time, so that zlib is called
    // a few thousand times rather than once a point.
    std::string block;
    // An empty `repeated` must not be divided by. The 7 bytes of "0 0 0,\n" give 9362 copies a
    // block.
    const std::size_t perBlock = repeated.empty() ? 1 : std::max<std::size_t>(1, 65536 / repeated.size());
    for (std::size_t i = 0; i < perBlock; ++i) {
        block += repeated;
    }
    bool written = gzwrite(file, head.data(), static_cast<unsigned>(head.size())) == static_cast<int>(head.size());
    for (std::size_t done = 0; written && done < times; done += perBlock) {
        // The last block is cut to what remains: 10000 repetitions go out as 9362 and then 638.
        const std::size_t count = std::min(perBlock, times - done) * repeated.size();
        written = gzwrite(file, block.data(), static_cast<unsigned>(count)) == static_cast<int>(count);
    }
    written = written
        && gzwrite(file, tail.data(), static_cast<unsigned>(tail.size())) == static_cast<int>(tail.size());
    // gzclose stands first in the condition so that the file is closed even when a write has
    // failed; it also reports errors from flushing the rest.
    if (gzclose(file) != Z_OK || !written) {
        throw std::runtime_error("cannot write " + path);
    }
}

void writeGzippedPoints(const std::string& path, std::size_t points)
{
    writeGzipped(path, "#Inventor V2.1 ascii\n\nSeparator { Coordinate3 { point [\n", "0 0 0,\n", points,
                 "] } PointSet { } }\n");
}

void writeGzippedBinaryPoints(const std::string& path, std::int32_t points)
{
    // The count of points is followed directly by their bytes, 12 for each: three floats of zero.
    // `points` must not be negative, as it is also the number of repetitions.
    const std::string coordinates = binaryString("Coordinate3") + binaryNumber(0) + binaryNumber(1)
        + binaryString("point") + binaryNumber(points);
    writeGzipped(path,
                 binaryHeader() + binaryString("Separator") + binaryNumber(2) + binaryNumber(0) + binaryNumber(1)
                     + coordinates,
                 std::string(12, '\0'), static_cast<std::size_t>(points), "");
}

std::string coinReportedScene(const std::vector<std::string>& strings)
{
    std::string scene = "#Inventor V2.1 ascii\n\nSeparator {\n";
    for (const std::string& string : strings) {
        // The translations add up within the one separator, so the third string stands at height
        // 3. Strings go in unescaped: a double quote inside one would end it early.
        scene += "  Translation { translation 0 1 0 } Text2 { string \"" + string + "\" }\n";
    }
    return scene + "}\n";
}

std::string undecodedStringReport(const std::string& shown)
{
    return "Coin info in cc_string_utf8_get_char(): UTF-8 decoding of string \"" + shown
        + "\" failed. To disable UTF-8 support and fall back to preCoin 4.0 behavior, set the environment variable "
          "COIN_DISABLE_UTF8=1 and re-run the application.";
}
