#include "HostileScenes.h"

#include "TestScenes.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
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

std::string binaryOf(const std::string& text)
{
    SoDB::init();
    SoInput input;
    input.setBuffer(text.data(), text.size());
    SoSeparator* root = SoDB::readAll(&input);
    if (root == nullptr) {
        throw std::runtime_error("Inventor cannot read the text to write in binary");
    }
    root->ref();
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

std::string indexBeyondThePoints()
{
    return "#Inventor V2.1 ascii\n\nSeparator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
           "IndexedFaceSet { coordIndex [ 0, 1, 2147483647, -1 ] } }\n";
}

std::string coinReportedScene(const std::vector<std::string>& strings, int quadMeshes)
{
    std::string scene = "#Inventor V2.1 ascii\n\nSeparator {\n  Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0 ] }\n";
    for (const std::string& string : strings) {
        scene += "  Translation { translation 0 1 0 } Text2 { string \"" + string + "\" }\n";
    }
    for (int mesh = 0; mesh < quadMeshes; ++mesh) {
        scene += "  QuadMesh { verticesPerColumn 2 verticesPerRow -1 }\n";
    }
    return scene + "}\n";
}

std::string undecodedStringReport(const std::string& shown)
{
    return "Coin info in cc_string_utf8_get_char(): UTF-8 decoding of string \"" + shown
        + "\" failed. To disable UTF-8 support and fall back to preCoin 4.0 behavior, set the environment variable "
          "COIN_DISABLE_UTF8=1 and re-run the application.";
}

std::string quadMeshDimensionReport()
{
    return "Coin warning in SoQuadMesh::GLRender(): Erroneous quadmesh dimension [-1 2] with 4 coordinates available. "
           "Must specify >= 2 rows and columns. Aborting rendering. This message will only be shown once, but there "
           "might be more errors.";
}
