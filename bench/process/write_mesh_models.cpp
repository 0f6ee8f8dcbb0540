// Writes one generated mesh (a rippled square sheet of about the given number
// of triangles, one shared vertex per grid point) three ways, as exporters
// write such a model: a binary STL (a facet normal and three corners a
// triangle), a glTF binary (positions, normals and 32-bit indices in one
// buffer) and a binary Inventor file (coordinates and an indexed face set).
// The whole-process benchmarks open them as a user's files. Generated at
// bench time into a scratch folder, never kept.
//
// usage: write_mesh_models TRIANGLES STL GLB IV

#include <Inventor/SoDB.h>
#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds one rippled sheet in memory and writes it out as three files that hold the same
// triangles. The flat arrays of this type carry everything between the steps: vertex v owns floats
// 3v to 3v + 2 in both positions and normals, and each three entries of triangles name the
// vertices of one triangle. The sheet is filled once and then only read, so the three writers do
// not depend on each other's order. Each writer reports success as a bool, from which main makes
// the exit status.
struct Mesh {
    std::vector<float> positions; // x, y, z a vertex
    std::vector<float> normals;   // the same
    std::vector<std::uint32_t> triangles;
};

// (side - 1)^2 * 2 triangles over side^2 vertices, the sheet's height a
// ripple of its distance from the middle.
Mesh rippledSheet(int triangles)
{
    // Rounding up gives at least the triangles asked for: 1000 gives ceil(22.36) + 1 = 24 points a
    // side, so 2 * 23 * 23 = 1058 triangles over 576 vertices. With triangles at least 2, side is
    // at least 2, which the divisions by side - 1 below rely on.
    const int side = static_cast<int>(std::ceil(std::sqrt(triangles / 2.0))) + 1;
    Mesh mesh;
    mesh.positions.reserve(3 * static_cast<std::size_t>(side) * side);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const float x = 2.0F * column / (side - 1) - 1.0F;
            const float y = 2.0F * row / (side - 1) - 1.0F;
            const float distance = std::sqrt(x * x + y * y);
            const float height = 0.05F * std::cos(12.0F * distance);
            // The slope of the ripple along the distance, for the normal.
            const float slope = -0.6F * std::sin(12.0F * distance);
            // The normal of a height field is (-dh/dx, -dh/dy, 1) before scaling, and dh/dx is
            // slope * x / distance. An odd side puts a vertex exactly in the middle, where the
            // division would be 0 / 0; the sheet is level there, so the normal points straight up.
            const float nx = distance > 0 ? -slope * x / distance : 0.0F;
            const float ny = distance > 0 ? -slope * y / distance : 0.0F;
            const float length = std::sqrt(nx * nx + ny * ny + 1.0F);
            mesh.positions.insert(mesh.positions.end(), {x, y, height});
            mesh.normals.insert(mesh.normals.end(), {nx / length, ny / length, 1.0F / length});
        }
    }
    for (int row = 0; row + 1 < side; ++row) {
        for (int column = 0; column + 1 < side; ++column) {
            // Vertices are stored row by row, so the neighbour in the next row is side entries on.
            // With side 3, the cell at row 0, column 1 has corner 1 and above 4 and gives 1, 2, 5
            // and 1, 5, 4. Both run counterclockwise seen from +z, which makes the facet normals
            // of the STL point the same way as the vertex normals.
            const auto corner = static_cast<std::uint32_t>(row * side + column);
            const auto above = corner + static_cast<std::uint32_t>(side);
            mesh.triangles.insert(mesh.triangles.end(), {corner, corner + 1, above + 1, corner, above + 1, above});
        }
    }
    return mesh;
}

// Writes the value's bytes in the host's order, which is what STL and glTF expect on a
// little-endian machine. T sets the width of the field, hence the explicit casts at the calls.
template <typename T>
void put(std::ofstream& out, T value)
{
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

bool writeStl(const Mesh& mesh, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    // Exporters' headers often begin with "solid", which a reader must not
    // take for the ASCII form.
    char header[80] = "solid rippled sheet, binary";
    // All 80 bytes go out, the rest of the array being zeros, since the triangle count must start
    // at byte 80.
    out.write(header, sizeof header);
    put(out, static_cast<std::uint32_t>(mesh.triangles.size() / 3));
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const float* a = &mesh.positions[3 * mesh.triangles[t]];
        const float* b = &mesh.positions[3 * mesh.triangles[t + 1]];
        const float* c = &mesh.positions[3 * mesh.triangles[t + 2]];
        const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float& component : n) {
            // A triangle without area has no direction; it gets a zero normal instead of a
            // division by zero.
            put(out, length > 0 ? component / length : 0.0F);
        }
        for (const float* corner : {a, b, c}) {
            out.write(reinterpret_cast<const char*>(corner), 3 * sizeof(float));
        }
        // The two-byte attribute count closes each 50-byte record; without it every later triangle
        // would be read from the wrong offset.
        put(out, std::uint16_t{0});
    }
    // A stream that could not be opened stays failed through all the writes, so the one test here
    // covers that too.
    return static_cast<bool>(out);
}

bool writeGlb(const Mesh& mesh, const std::string& path)
{
    const std::size_t vertices = mesh.positions.size() / 3;
    const std::size_t positionBytes = mesh.positions.size() * sizeof(float);
    const std::size_t indexBytes = mesh.triangles.size() * sizeof(std::uint32_t);
    // Starts beyond any coordinate of the sheet, so that the first vertex replaces all six. glTF
    // requires these bounds on the position accessor.
    float lowest[3] = {1e30F, 1e30F, 1e30F};
    float highest[3] = {-1e30F, -1e30F, -1e30F};
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        lowest[i % 3] = std::min(lowest[i % 3], mesh.positions[i]);
        highest[i % 3] = std::max(highest[i % 3], mesh.positions[i]);
    }
    char bounds[256];
    std::snprintf(bounds, sizeof bounds, "\"min\":[%.7g,%.7g,%.7g],\"max\":[%.7g,%.7g,%.7g]", lowest[0], lowest[1],
                  lowest[2], highest[0], highest[1], highest[2]);
    // The offsets must match the order of the three data writes at the end: positions, normals,
    // indices. For 4 vertices and 2 triangles they are 0, 48 and 96, in a buffer of 120 bytes.
    std::string json
        = "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"mesh\":0}],"
          "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0,\"NORMAL\":1},\"indices\":2}]}],"
          "\"buffers\":[{\"byteLength\":"
        + std::to_string(2 * positionBytes + indexBytes) + "}],\"bufferViews\":[{\"buffer\":0,\"byteLength\":"
        + std::to_string(positionBytes) + "},{\"buffer\":0,\"byteOffset\":" + std::to_string(positionBytes)
        + ",\"byteLength\":" + std::to_string(positionBytes) + "},{\"buffer\":0,\"byteOffset\":"
        + std::to_string(2 * positionBytes) + ",\"byteLength\":" + std::to_string(indexBytes)
        + "}],\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":" + std::to_string(vertices)
        + ",\"type\":\"VEC3\"," + bounds + "},{\"bufferView\":1,\"componentType\":5126,\"count\":"
        + std::to_string(vertices) + ",\"type\":\"VEC3\"},{\"bufferView\":2,\"componentType\":5125,\"count\":"
        + std::to_string(mesh.triangles.size()) + ",\"type\":\"SCALAR\"}]}";
    // Chunks are padded to four bytes: JSON with spaces.
    json.append((4 - json.size() % 4) % 4, ' ');
    // A multiple of four already, as every element is four bytes wide, so this chunk needs no
    // padding.
    const std::size_t binBytes = 2 * positionBytes + indexBytes;
    std::ofstream out(path, std::ios::binary);
    out.write("glTF", 4);
    put(out, std::uint32_t{2});
    // The length of the whole file: its 12-byte header, then two chunks, each with 8 bytes of
    // length and type before its data. The JSON must have been padded by now.
    put(out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + binBytes));
    put(out, static_cast<std::uint32_t>(json.size()));
    out.write("JSON", 4);
    out.write(json.data(), static_cast<std::streamsize>(json.size()));
    put(out, static_cast<std::uint32_t>(binBytes));
    out.write("BIN\0", 4);
    out.write(reinterpret_cast<const char*>(mesh.positions.data()), static_cast<std::streamsize>(positionBytes));
    out.write(reinterpret_cast<const char*>(mesh.normals.data()), static_cast<std::streamsize>(positionBytes));
    out.write(reinterpret_cast<const char*>(mesh.triangles.data()), static_cast<std::streamsize>(indexBytes));
    return static_cast<bool>(out);
}

bool writeInventor(const Mesh& mesh, const std::string& path)
{
    SoSeparator* root = new SoSeparator;
    // Held by a reference of our own, since the write action's passing reference would otherwise
    // delete the root when dropped.
    root->ref();
    auto* coordinates = new SoCoordinate3;
    coordinates->point.setValues(0, static_cast<int>(mesh.positions.size() / 3),
                                 reinterpret_cast<const float(*)[3]>(mesh.positions.data()));
    root->addChild(coordinates);
    auto* faces = new SoIndexedFaceSet;
    std::vector<std::int32_t> indices;
    // Four entries a triangle, three corners and the end marker: 0, 1, 3, -1, 0, 3, 2, -1 for the
    // smallest sheet.
    indices.reserve(mesh.triangles.size() / 3 * 4);
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        indices.insert(indices.end(),
                       {static_cast<std::int32_t>(mesh.triangles[t]), static_cast<std::int32_t>(mesh.triangles[t + 1]),
                        static_cast<std::int32_t>(mesh.triangles[t + 2]), SO_END_FACE_INDEX});
    }
    faces->coordIndex.setValues(0, static_cast<int>(indices.size()), indices.data());
    root->addChild(faces);
    SoOutput output;
    const bool opened = output.openFile(path.c_str()) != 0;
    if (opened) {
        // Has to be set before the action writes anything, as the output is ASCII by default.
        output.setBinary(TRUE);
        SoWriteAction write(&output);
        write.apply(root);
        output.closeFile();
    }
    root->unref();
    return opened;
}

} // namespace

int main(int argc, char** argv)
{
    // A wrong argument count and text that is no number both end up as 0, and so at the usage
    // message.
    const int triangles = argc == 5 ? std::atoi(argv[1]) : 0;
    if (triangles < 2) {
        std::fprintf(stderr, "usage: %s TRIANGLES STL GLB IV\n", argv[0]);
        return 2;
    }
    // Must come before any Inventor node is made, which writeInventor does.
    SoDB::init();
    const Mesh mesh = rippledSheet(triangles);
    // Stops at the first writer that fails; files written before it stay.
    if (!writeStl(mesh, argv[2]) || !writeGlb(mesh, argv[3]) || !writeInventor(mesh, argv[4])) {
        std::fprintf(stderr, "%s: cannot write the models\n", argv[0]);
        return 1;
    }
    return 0;
}
