#ifndef TESTS_APPS_SCENE_VIEWER_IMPORT_MODELFILES_H
#define TESTS_APPS_SCENE_VIEWER_IMPORT_MODELFILES_H

#include <memory>
#include <string>
#include <vector>

struct aiScene;

// Models that the tests write themselves in every format the viewer reads:
// assimp's exporter writes those it can from scenes built here, small
// writers of our own the rest.

// A camera of the model, on a node of its own name under the top one.
struct ModelCamera {
    std::string name;
    float position[3];
    float lookAt[3];
};

// A box from (0, 0, 0) to `size`, moved by `offset` on the node that holds
// it (a child of the model's top node), of 24 vertices and 12 triangles,
// each face's normals its own and its texture coordinates spanning the whole
// image from its lower left corner.
struct ModelBox {
    float size[3] = {2.0f, 2.0f, 2.0f};
    float offset[3] = {0.0f, 0.0f, 0.0f};
    float diffuse[3] = {0.9f, 0.1f, 0.1f};
    // The material's diffuse texture: a file's name, or "*0" for
    // `embeddedPng`.
    std::string texture;
    std::string embeddedPng;
    bool vertexColours = false;
    std::vector<ModelCamera> cameras;
};

// The scene of `box`, as assimp holds a model it read.
std::unique_ptr<aiScene> boxScene(const ModelBox& box);

// Writes `scene` to `path` with assimp's exporter of `format` ("obj",
// "stl", "stlb", "ply", "plyb", "gltf2", "glb2", "3mf", "collada"); throws
// with the exporter's reason when it fails.
void exportModel(const aiScene& scene, const std::string& format, const std::string& path);

// The box as a 3DS file: its vertices, faces, texture coordinates and one
// material with the diffuse colour (and texture map) of the box, with no
// transformation of the node (the offset is added to the vertices).
std::string threeDsBox(const ModelBox& box);
// The box as a binary PLY file (assimp's exporter writes faces that its
// reader takes for others), offset added, with the vertex colours of
// ModelBox::vertexColours.
std::string binaryPlyBox(const ModelBox& box);
// The box as a 3MF file, offset added, its colour that of a base material:
// assimp's 3MF exporter writes the colour's channels in decimal.
std::string threeMfBox(const ModelBox& box);
// The box as an OFF file, offset added, no colour.
std::string offBox(const ModelBox& box);

#endif
