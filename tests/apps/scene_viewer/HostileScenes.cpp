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
    return "#Inventor V2.1 ascii\n\nSeparator { MultipleCopy {\n"
           "matrix [ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1, 1 0 0 0 0 1 0 0 0 0 1 0 2 0 0 1 ]\n"
           "Array { numElements1 1000 numElements2 100 Array { numElements1 5 Cube { } } } } }\n";
}

std::string sharedDoubling(int levels)
{
    std::string text = "#Inventor V2.1 ascii\n\nSeparator {\nDEF L0 Separator { Translation { translation 1 0 0 } "
                       "Cube { } }\n";
    for (int i = 1; i <= levels; ++i) {
        const std::string before = "L" + std::to_string(i - 1);
        text += "DEF L" + std::to_string(i) + " Group { USE " + before + " USE " + before + " }\n";
    }
    return text + "}\n";
}

std::string nurbsSurfaceAfterComment(int u, int v, std::size_t comment)
{
    return "#Inventor V2.1 ascii\n\n#" + std::string(comment, 'x')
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
    output.setBuffer(std::malloc(1024), 1024, std::realloc);
    SoWriteAction(&output).apply(root);
    void* buffer = nullptr;
    size_t size = 0;
    output.getBuffer(buffer, size);
    std::string bytes(static_cast<const char*>(buffer), size);
    std::free(buffer);
    root->unref();
    return bytes;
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
    const std::size_t perBlock = repeated.empty() ? 1 : std::max<std::size_t>(1, 65536 / repeated.size());
    for (std::size_t i = 0; i < perBlock; ++i) {
        block += repeated;
    }
    bool written = gzwrite(file, head.data(), static_cast<unsigned>(head.size())) == static_cast<int>(head.size());
    for (std::size_t done = 0; written && done < times; done += perBlock) {
        const std::size_t count = std::min(perBlock, times - done) * repeated.size();
        written = gzwrite(file, block.data(), static_cast<unsigned>(count)) == static_cast<int>(count);
    }
    written = written
        && gzwrite(file, tail.data(), static_cast<unsigned>(tail.size())) == static_cast<int>(tail.size());
    if (gzclose(file) != Z_OK || !written) {
        throw std::runtime_error("cannot write " + path);
    }
}

void writeGzippedPoints(const std::string& path, std::size_t points)
{
    writeGzipped(path, "#Inventor V2.1 ascii\n\nSeparator { Coordinate3 { point [\n", "0 0 0,\n", points,
                 "] } PointSet { } }\n");
}

std::string coinReportedScene(const std::vector<std::string>& strings)
{
    std::string scene = "#Inventor V2.1 ascii\n\nSeparator {\n";
    for (const std::string& string : strings) {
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
