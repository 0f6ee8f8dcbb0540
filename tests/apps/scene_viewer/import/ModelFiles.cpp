/*
 * Describes one box and turns it into model files along two paths. boxScene builds an assimp scene
 * in memory, with the box's offset in a node, and exportModel has assimp write a scene in a format
 * it knows. The other functions write a file's bytes themselves, and put the offset into the
 * vertices. Both paths take their geometry from the same face table, through corner and
 * triangleCorner, so vertex numbers and winding agree in every format. The binary writers share
 * the little-endian helpers, and the 3MF writer packs its parts with storedZip.
 */
#include "ModelFiles.h"

#include <assimp/Exporter.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

// Each face of the box: its normal, and its corners counterclockwise seen
// from outside, as fractions of the box's size, starting at the corner
// where the texture's lower left goes.
struct BoxFace {
    float normal[3];
    float corners[4][3];
};

// On the four upright faces the first two corners are the lower ones and the last two the upper;
// the vertex colours rely on this. Reversing a row's order would turn that face inside out.
constexpr BoxFace boxFaces[] = {
    {{0, 0, 1}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
    {{0, 0, -1}, {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}}},
    {{1, 0, 0}, {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}},
    {{-1, 0, 0}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}},
    {{0, 1, 0}, {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}},
    {{0, -1, 0}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
};
// Goes with a face's corners by index, so each face shows the whole texture once.
constexpr float cornerTexture[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr unsigned int faceCount = 6;
// 24 vertices and not 8: the three faces that meet in a corner need different normals and texture
// coordinates there.
constexpr unsigned int vertexCount = faceCount * 4;
constexpr unsigned int triangleCount = faceCount * 2;

// Scales a corner's fractions to the box and moves it when `offset` is set. Along an axis with
// size 2 and offset 5, fraction 1 gives 7 with the offset and 2 without.
aiVector3D corner(const ModelBox& box, const float fraction[3], bool offset)
{
    const auto at = [&](int axis) { return fraction[axis] * box.size[axis] + (offset ? box.offset[axis] : 0.0f); };
    return {at(0), at(1), at(2)};
}

// Numbers the vertices face by face, four each, and splits each face into two triangles. Triangle
// 5 is the second half of face 2: 5 / 2 * 4 = 8, so its corners are 8, 10 and 11.
unsigned int triangleCorner(unsigned int triangle, unsigned int corner)
{
    // Both halves share the diagonal from 0 to 2 and run in the face's own direction, so both face
    // outwards.
    static constexpr unsigned int halves[2][3] = {{0, 1, 2}, {0, 2, 3}};
    return triangle / 2 * 4 + halves[triangle % 2][corner];
}

// The mesh owns the arrays made here and frees them with delete[]. The caller passes the mesh on
// to a scene, which then owns it.
aiMesh* boxMesh(const ModelBox& box)
{
    auto* mesh = new aiMesh;
    mesh->mName = "box_mesh";
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mNumVertices = vertexCount;
    mesh->mVertices = new aiVector3D[vertexCount];
    mesh->mNormals = new aiVector3D[vertexCount];
    mesh->mTextureCoords[0] = new aiVector3D[vertexCount];
    // Texture coordinates are stored as 3D vectors; this says that only the first two numbers
    // count.
    mesh->mNumUVComponents[0] = 2;
    if (box.vertexColours) {
        mesh->mColors[0] = new aiColor4D[vertexCount];
    }
    for (unsigned int f = 0; f < faceCount; ++f) {
        for (unsigned int c = 0; c < 4; ++c) {
            const unsigned int v = f * 4 + c;
            // Without the offset, because the node that holds the mesh moves it; adding it here
            // too would move the box twice.
            mesh->mVertices[v] = corner(box, boxFaces[f].corners[c], false);
            mesh->mNormals[v] = {boxFaces[f].normal[0], boxFaces[f].normal[1], boxFaces[f].normal[2]};
            mesh->mTextureCoords[0][v] = {cornerTexture[c][0], cornerTexture[c][1], 0.0f};
            if (box.vertexColours) {
                // The lower corners of each face green, the upper ones blue.
                mesh->mColors[0][v] = c < 2 ? aiColor4D(0.1f, 0.9f, 0.1f, 1.0f) : aiColor4D(0.1f, 0.1f, 0.9f, 1.0f);
            }
        }
    }
    mesh->mNumFaces = triangleCount;
    mesh->mFaces = new aiFace[triangleCount];
    for (unsigned int t = 0; t < triangleCount; ++t) {
        mesh->mFaces[t].mNumIndices = 3;
        mesh->mFaces[t].mIndices = new unsigned int[3];
        for (unsigned int c = 0; c < 3; ++c) {
            mesh->mFaces[t].mIndices[c] = triangleCorner(t, c);
        }
    }
    return mesh;
}

// AddProperty copies what it is given, so the local values may go when this returns. The material
// itself belongs to the caller until a scene takes it.
aiMaterial* boxMaterial(const ModelBox& box)
{
    auto* material = new aiMaterial;
    const aiString name("box_material");
    material->AddProperty(&name, AI_MATKEY_NAME);
    const aiColor3D diffuse(box.diffuse[0], box.diffuse[1], box.diffuse[2]);
    material->AddProperty(&diffuse, 1, AI_MATKEY_COLOR_DIFFUSE);
    // What the 3MF exporter writes as the colour.
    const aiColor4D base(box.diffuse[0], box.diffuse[1], box.diffuse[2], 1.0f);
    material->AddProperty(&base, 1, AI_MATKEY_BASE_COLOR);
    const aiColor3D black(0.0f, 0.0f, 0.0f);
    material->AddProperty(&black, 1, AI_MATKEY_COLOR_SPECULAR);
    if (!box.texture.empty()) {
        const aiString texture(box.texture);
        material->AddProperty(&texture, AI_MATKEY_TEXTURE_DIFFUSE(0));
    }
    return material;
}

// Stores the file's bytes in an array of texels, rounded up to whole ones: 10 bytes take 3 texels
// of 4 bytes. Rounding down would let the copy run past the end.
aiTexture* embeddedTexture(const std::string& png)
{
    auto* texture = new aiTexture;
    texture->mWidth = static_cast<unsigned int>(png.size());
    // A height of 0 tells assimp that the data is a compressed file, and the width is then its
    // length in bytes, not in pixels.
    texture->mHeight = 0;
    std::strcpy(texture->achFormatHint, "png");
    // Freed by aiTexture as an array of texels.
    texture->pcData = new aiTexel[(png.size() + sizeof(aiTexel) - 1) / sizeof(aiTexel)];
    std::memcpy(texture->pcData, png.data(), png.size());
    return texture;
}

// Writes the lowest `bytes` bytes of `value`, least significant first, whatever the machine's own
// order: 0x1234 in 2 bytes becomes 34 12. Higher bits are dropped, and `bytes` may be 4 at most,
// since a shift by 32 is undefined.
void appendLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Copies the float's bits into an integer, which keeps its exact pattern: 1.0 is 0x3F800000 and is
// written as 00 00 80 3F.
void appendFloat(std::string& out, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    appendLittleEndian(out, bits, 4);
}

// A 3DS chunk: its id, its length with the header's six bytes, its data.
std::string chunk(std::uint16_t id, const std::string& data)
{
    std::string out;
    appendLittleEndian(out, id, 2);
    // Four bytes of data give a length of 10. Data may itself be finished chunks, whose headers
    // then count as data here.
    appendLittleEndian(out, static_cast<std::uint32_t>(data.size() + 6), 4);
    return out + data;
}

// The zero is added as a string of length 1, because a literal "\0" would be taken as an empty C
// string and add nothing.
std::string cString(const std::string& text)
{
    return text + std::string(1, '\0');
}

// The node of `camera`, whose transformation takes the camera's view (down
// -z, y up) to the camera's place and direction.
aiNode* cameraNode(const ModelCamera& camera)
{
    // The node carries the camera's name, because assimp ties a camera to the node of the same
    // name.
    auto* node = new aiNode(camera.name);
    const aiVector3D position(camera.position[0], camera.position[1], camera.position[2]);
    // Points from the target to the camera, since a camera looks along its own -z. The target must
    // differ from the position and must not lie straight above or below it, or there is no
    // direction to build the axes from.
    const aiVector3D back = (position - aiVector3D(camera.lookAt[0], camera.lookAt[1], camera.lookAt[2])).Normalize();
    const aiVector3D side = (aiVector3D(0.0f, 1.0f, 0.0f) ^ back).Normalize();
    // Already of length 1, as both factors are unit vectors at right angles. For a camera at (0,
    // 0, 5) looking at the origin, side, up and back are the x, y and z axes.
    const aiVector3D up = back ^ side;
    node->mTransformation = aiMatrix4x4(side.x, up.x, back.x, position.x, side.y, up.y, back.y, position.y, side.z,
                                        up.z, back.z, position.z, 0.0f, 0.0f, 0.0f, 1.0f);
    return node;
}

// A ZIP archive of `entries` (name, contents), stored without compression.
std::string storedZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    // Each entry goes straight into `archive`, while its directory record is gathered in
    // `directory`, which must come after all the entries.
    std::string archive;
    std::string directory;
    for (const auto& [name, contents] : entries) {
        // The checksum is of the uncompressed contents; readers compare it after unpacking.
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(contents.data()), static_cast<uInt>(contents.size())));
        const auto size = static_cast<std::uint32_t>(contents.size());
        // Taken before the entry is appended, so it is where its local header starts. The first is
        // at 0; the next is 30 bytes of header, the name and the contents further on.
        const auto offset = static_cast<std::uint32_t>(archive.size());
        // Version 2.0, no flags, stored, no time.
        std::string common;
        appendLittleEndian(common, 20, 2);
        appendLittleEndian(common, 0, 2);
        appendLittleEndian(common, 0, 2);
        appendLittleEndian(common, 0, 4);
        appendLittleEndian(common, crc, 4);
        // The compressed and the uncompressed size, equal because the contents are stored as they
        // are.
        appendLittleEndian(common, size, 4);
        appendLittleEndian(common, size, 4);
        appendLittleEndian(common, static_cast<std::uint32_t>(name.size()), 2);
        appendLittleEndian(common, 0, 2);
        appendLittleEndian(archive, 0x04034b50, 4);
        archive += common + name + contents;
        appendLittleEndian(directory, 0x02014b50, 4);
        appendLittleEndian(directory, 20, 2);
        // The directory record repeats these 26 bytes of the local header unchanged, so the two
        // cannot disagree.
        directory += common;
        // No comment, disk 0, no attributes.
        appendLittleEndian(directory, 0, 2);
        appendLittleEndian(directory, 0, 2);
        appendLittleEndian(directory, 0, 2);
        appendLittleEndian(directory, 0, 4);
        appendLittleEndian(directory, offset, 4);
        directory += name;
    }
    // The directory starts where the entries end, so its offset is read before it is appended.
    const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    appendLittleEndian(archive, 0x06054b50, 4);
    appendLittleEndian(archive, 0, 2);
    appendLittleEndian(archive, 0, 2);
    // The entries on this disk and in the whole archive, the same number for an archive in one
    // piece.
    appendLittleEndian(archive, static_cast<std::uint32_t>(entries.size()), 2);
    appendLittleEndian(archive, static_cast<std::uint32_t>(entries.size()), 2);
    appendLittleEndian(archive, static_cast<std::uint32_t>(directory.size()), 4);
    appendLittleEndian(archive, directoryOffset, 4);
    appendLittleEndian(archive, 0, 2);
    return archive;
}

} // namespace

// Everything made with new here is handed to the scene, whose destructor frees the nodes, meshes,
// materials, textures and cameras.
std::unique_ptr<aiScene> boxScene(const ModelBox& box)
{
    auto scene = std::make_unique<aiScene>();
    scene->mRootNode = new aiNode("model");
    auto* holder = new aiNode("box");
    // Puts the offset into the node alone, so that an importer has to apply node transformations
    // to place the box rightly.
    aiMatrix4x4::Translation(aiVector3D(box.offset[0], box.offset[1], box.offset[2]), holder->mTransformation);
    holder->mNumMeshes = 1;
    holder->mMeshes = new unsigned int[1]{0};
    std::vector<aiNode*> children{holder};
    for (const ModelCamera& camera : box.cameras) {
        children.push_back(cameraNode(camera));
    }
    // The root copies the pointers and becomes the parent, so the local vector may go. The box's
    // node comes first, then the cameras in their given order.
    scene->mRootNode->addChildren(static_cast<unsigned int>(children.size()), children.data());
    scene->mNumMeshes = 1;
    scene->mMeshes = new aiMesh* [1] { boxMesh(box) };
    scene->mNumMaterials = 1;
    scene->mMaterials = new aiMaterial* [1] { boxMaterial(box) };
    if (!box.embeddedPng.empty()) {
        scene->mNumTextures = 1;
        scene->mTextures = new aiTexture* [1] { embeddedTexture(box.embeddedPng) };
    }
    if (!box.cameras.empty()) {
        scene->mNumCameras = static_cast<unsigned int>(box.cameras.size());
        scene->mCameras = new aiCamera*[box.cameras.size()];
        for (std::size_t i = 0; i < box.cameras.size(); ++i) {
            const ModelCamera& source = box.cameras[i];
            auto* camera = new aiCamera;
            // The same name as the camera's node above; a different one would leave the camera at
            // the origin, looking down -z.
            camera->mName = source.name;
            // Placed by its node, as COLLADA has it.
            camera->mPosition = {0.0f, 0.0f, 0.0f};
            camera->mLookAt = {0.0f, 0.0f, -1.0f};
            camera->mUp = {0.0f, 1.0f, 0.0f};
            camera->mHorizontalFOV = 0.4f;
            camera->mAspect = 1.0f;
            scene->mCameras[i] = camera;
        }
    }
    return scene;
}

void exportModel(const aiScene& scene, const std::string& format, const std::string& path)
{
    Assimp::Exporter exporter;
    // The exporter reports failure by its return value; the exception adds its own message, which
    // is gone once `exporter` is.
    if (exporter.Export(&scene, format, path) != aiReturn_SUCCESS) {
        throw std::runtime_error("assimp's " + format + " exporter cannot write " + path + ": "
                                 + exporter.GetErrorString());
    }
}

// Builds the file from the inside out, because a chunk's length counts everything within it, so
// the inner chunks must be complete first.
std::string threeDsBox(const ModelBox& box)
{
    std::string material = chunk(0xA000, cString("box_material"));
    std::string colour;
    for (const float channel : box.diffuse) {
        // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The channels must lie between 0
        // and 1 to fit.
        colour.push_back(static_cast<char>(static_cast<int>(channel * 255.0f + 0.5f)));
    }
    material += chunk(0xA020, chunk(0x0011, colour));
    if (!box.texture.empty()) {
        material += chunk(0xA200, chunk(0xA300, cString(box.texture)));
    }
    std::string points;
    appendLittleEndian(points, vertexCount, 2);
    std::string textureCoordinates;
    appendLittleEndian(textureCoordinates, vertexCount, 2);
    for (unsigned int f = 0; f < faceCount; ++f) {
        for (unsigned int c = 0; c < 4; ++c) {
            // With the offset, so that the points stand where the scene's node would put them.
            const aiVector3D at = corner(box, boxFaces[f].corners[c], true);
            appendFloat(points, at.x);
            appendFloat(points, at.y);
            appendFloat(points, at.z);
            appendFloat(textureCoordinates, cornerTexture[c][0]);
            appendFloat(textureCoordinates, cornerTexture[c][1]);
        }
    }
    std::string faces;
    appendLittleEndian(faces, triangleCount, 2);
    // The same text as the material's name at the top, by which the faces find their material. The
    // group then lists all 12 triangles.
    std::string group = cString("box_material");
    appendLittleEndian(group, triangleCount, 2);
    for (unsigned int t = 0; t < triangleCount; ++t) {
        for (unsigned int c = 0; c < 3; ++c) {
            appendLittleEndian(faces, triangleCorner(t, c), 2);
        }
        appendLittleEndian(faces, 0, 2);
        appendLittleEndian(group, t, 2);
    }
    // Appended after the triangle list and before `faces` is wrapped, so the group lies inside the
    // face chunk.
    faces += chunk(0x4130, group);
    const std::string mesh = chunk(0x4110, points) + chunk(0x4140, textureCoordinates) + chunk(0x4120, faces);
    const std::string object = chunk(0x4000, cString("box") + chunk(0x4100, mesh));
    std::string version;
    appendLittleEndian(version, 3, 4);
    return chunk(0x4D4D, chunk(0x0002, version) + chunk(0x3D3D, chunk(0xAFFF, material) + object));
}

std::string binaryPlyBox(const ModelBox& box)
{
    std::ostringstream header;
    // The header is text and the rest binary. Its properties must stand in the order, and have the
    // sizes, of the values written below, as a reader has nothing else to go by: 12 bytes a
    // vertex, or 15 with colours.
    header << "ply\nformat binary_little_endian 1.0\nelement vertex " << vertexCount
           << "\nproperty float x\nproperty float y\nproperty float z\n";
    if (box.vertexColours) {
        header << "property uchar red\nproperty uchar green\nproperty uchar blue\n";
    }
    header << "element face " << triangleCount << "\nproperty list uchar int vertex_indices\nend_header\n";
    std::string out = header.str();
    for (unsigned int f = 0; f < faceCount; ++f) {
        for (unsigned int c = 0; c < 4; ++c) {
            const aiVector3D at = corner(box, boxFaces[f].corners[c], true);
            appendFloat(out, at.x);
            appendFloat(out, at.y);
            appendFloat(out, at.z);
            if (box.vertexColours) {
                // boxMesh's green and blue as bytes, 0.1 becoming 25 and 0.9 becoming 229.
                out += c < 2 ? std::string("\x19\xe5\x19") : std::string("\x19\x19\xe5");
            }
        }
    }
    for (unsigned int t = 0; t < triangleCount; ++t) {
        // The list's length in one byte, then three 4-byte indices: 13 bytes a triangle.
        out.push_back('\x03');
        for (unsigned int c = 0; c < 3; ++c) {
            appendLittleEndian(out, triangleCorner(t, c), 4);
        }
    }
    return out;
}

// Writes the model as XML and packs it with the two small parts that lead a reader to it. The ids
// tie it together: the object takes its colour from material group 1, and the build places object
// 2.
std::string threeMfBox(const ModelBox& box)
{
    std::ostringstream model;
    char colour[16];
    const auto channel = [&box](int i) { return static_cast<int>(box.diffuse[i] * 255.0f + 0.5f); };
    // The text is 9 characters and the terminating zero, the last two digits being full opacity.
    std::snprintf(colour, sizeof colour, "#%02X%02X%02XFF", channel(0), channel(1), channel(2));
    model << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          << "<model unit=\"millimeter\" xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
          << "<resources>\n<basematerials id=\"1\"><base name=\"box_material\" displaycolor=\"" << colour
          << "\"/></basematerials>\n<object id=\"2\" type=\"model\" pid=\"1\" pindex=\"0\"><mesh><vertices>\n";
    for (unsigned int f = 0; f < faceCount; ++f) {
        for (unsigned int c = 0; c < 4; ++c) {
            const aiVector3D at = corner(box, boxFaces[f].corners[c], true);
            model << "<vertex x=\"" << at.x << "\" y=\"" << at.y << "\" z=\"" << at.z << "\"/>\n";
        }
    }
    model << "</vertices><triangles>\n";
    for (unsigned int t = 0; t < triangleCount; ++t) {
        model << "<triangle v1=\"" << triangleCorner(t, 0) << "\" v2=\"" << triangleCorner(t, 1) << "\" v3=\""
              << triangleCorner(t, 2) << "\"/>\n";
    }
    model << "</triangles></mesh></object>\n</resources>\n<build><item objectid=\"2\"/></build>\n</model>\n";
    const std::string types
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"model\" ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/>"
          "</Types>\n";
    // The target must name the model's entry in the archive below, there without the leading
    // slash; otherwise a reader finds no model.
    const std::string relationships
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Target=\"/3D/3DModel.model\" Id=\"rel0\" "
          "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/></Relationships>\n";
    return storedZip(
        {{"[Content_Types].xml", types}, {"_rels/.rels", relationships}, {"3D/3DModel.model", model.str()}});
}

// Writes positions and triangles only: the box's colours and texture do not reach this file. The
// header's last number, the edge count, is left at 0.
std::string offBox(const ModelBox& box)
{
    std::ostringstream out;
    out << "OFF\n" << vertexCount << " " << triangleCount << " 0\n";
    for (unsigned int f = 0; f < faceCount; ++f) {
        for (unsigned int c = 0; c < 4; ++c) {
            const aiVector3D at = corner(box, boxFaces[f].corners[c], true);
            out << at.x << " " << at.y << " " << at.z << "\n";
        }
    }
    for (unsigned int t = 0; t < triangleCount; ++t) {
        // Each face line starts with its number of corners, then gives vertex numbers that count
        // from 0 in the order written above.
        out << "3 " << triangleCorner(t, 0) << " " << triangleCorner(t, 1) << " " << triangleCorner(t, 2) << "\n";
    }
    return out.str();
}
