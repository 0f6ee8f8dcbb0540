/*
 * Turns one assimp mesh into a separator of Coin nodes, emptying the mesh on the way. The nodes
 * are added in the order Coin traverses them: material, colours, texture, coordinates, normals and
 * texture coordinates first, then the shape that draws with them. The kind of primitive, worked
 * out at the start, chooses the shape and the bindings. As arrays are freed once copied, a mesh
 * can go through here only once.
 */
#include "ModelMeshNode.h"

#include "InventorName.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoMaterialBinding.h>
#include <Inventor/nodes/SoNormal.h>
#include <Inventor/nodes/SoNormalBinding.h>
#include <Inventor/nodes/SoPointSet.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTexture2.h>
#include <Inventor/nodes/SoTextureCoordinate2.h>
#include <Inventor/nodes/SoTextureCoordinateBinding.h>
#include <assimp/mesh.h>

#include <cstdint>

namespace {

static_assert(sizeof(aiVector3D) == sizeof(SbVec3f), "assimp's vectors are three floats, as Coin's");

// Copies `vectors` into the field and frees them: a large mesh is then
// held twice only one array at a time.
void moveVectors(SoMFVec3f& field, aiVector3D*& vectors, unsigned int count)
{
    // The cast rests on the size check above; setValues makes the field's own copy, so the source
    // can be deleted straight after.
    field.setValues(0, static_cast<int>(count), reinterpret_cast<const SbVec3f*>(vectors));
    delete[] vectors;
    // aiMesh's destructor deletes this pointer as well, so it must be null by then.
    vectors = nullptr;
}

// The faces' vertices with -1 after each face, as Coin's indexed sets take
// them, written into the field in place.
void setFaceIndices(SoMFInt32& field, aiMesh& mesh)
{
    // A first pass finds the exact length, so that the field is sized once. Triangles 0 1 2 and 2
    // 1 3 need (3 + 1) + (3 + 1) = 8 entries: 0 1 2 -1 2 1 3 -1.
    std::uint64_t total = 0;
    for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
        total += mesh.mFaces[f].mNumIndices + 1;
    }
    field.setNum(static_cast<int>(total));
    int32_t* indices = field.startEditing();
    for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        for (unsigned int i = 0; i < face.mNumIndices; ++i) {
            *indices++ = static_cast<int32_t>(face.mIndices[i]);
        }
        *indices++ = -1;
    }
    field.finishEditing();
    // Deleting the array runs each aiFace's destructor, which frees its indices. The count goes to
    // 0 with it, so that no loop over the faces follows a null pointer.
    delete[] mesh.mFaces;
    mesh.mFaces = nullptr;
    mesh.mNumFaces = 0;
}

// Only the diffuse colours: the material's other fields stay in force.
SoMaterial* vertexColours(const aiColor4D* colours, unsigned int count)
{
    auto* material = new SoMaterial;
    // An ignored field is passed over in traversal, so the values set by the material node before
    // this one carry on.
    material->ambientColor.setIgnored(TRUE);
    material->specularColor.setIgnored(TRUE);
    material->emissiveColor.setIgnored(TRUE);
    material->shininess.setIgnored(TRUE);
    material->transparency.setIgnored(TRUE);
    material->diffuseColor.setNum(static_cast<int>(count));
    SbColor* diffuse = material->diffuseColor.startEditing();
    for (unsigned int i = 0; i < count; ++i) {
        diffuse[i].setValue(colours[i].r, colours[i].g, colours[i].b);
    }
    material->diffuseColor.finishEditing();
    return material;
}

} // namespace

SoSeparator* modelMeshNode(aiMesh& mesh, SoMaterial* material, SoTexture2* texture)
{
    auto* separator = new SoSeparator;
    nameAsInventorAllows(*separator, mesh.mName.C_Str());
    // The types are a set of bits, and this asks whether any bit besides the point's is set. Lines
    // are tested the same way once points are ruled out, so a mesh that mixes kinds would go to
    // the face set.
    const bool points = (mesh.mPrimitiveTypes & ~aiPrimitiveType_POINT) == 0;
    const bool lines = !points && (mesh.mPrimitiveTypes & ~aiPrimitiveType_LINE) == 0;
    separator->addChild(material);
    if (mesh.mColors[0] != nullptr) {
        separator->addChild(vertexColours(mesh.mColors[0], mesh.mNumVertices));
        delete[] mesh.mColors[0];
        mesh.mColors[0] = nullptr;
        auto* binding = new SoMaterialBinding;
        // A point set has no indices and takes colours in vertex order. The indexed sets are given
        // no materialIndex, so Coin uses coordIndex for the colours too; normals and texture
        // coordinates below work the same way.
        binding->value = points ? SoMaterialBinding::PER_VERTEX : SoMaterialBinding::PER_VERTEX_INDEXED;
        separator->addChild(binding);
    }
    // Decided once, before the coordinates are freed, so that the texture and its coordinates are
    // either both added or both left out.
    const bool textured = texture != nullptr && mesh.mTextureCoords[0] != nullptr;
    if (textured) {
        separator->addChild(texture);
    }
    auto* coordinates = new SoCoordinate3;
    moveVectors(coordinates->point, mesh.mVertices, mesh.mNumVertices);
    separator->addChild(coordinates);
    // Normals of a line mesh are not used; they stay in the mesh and go when it is deleted.
    if (mesh.mNormals != nullptr && !lines) {
        auto* normals = new SoNormal;
        moveVectors(normals->vector, mesh.mNormals, mesh.mNumVertices);
        separator->addChild(normals);
        auto* binding = new SoNormalBinding;
        binding->value = points ? SoNormalBinding::PER_VERTEX : SoNormalBinding::PER_VERTEX_INDEXED;
        separator->addChild(binding);
    }
    if (textured) {
        auto* coordinates2 = new SoTextureCoordinate2;
        coordinates2->point.setNum(static_cast<int>(mesh.mNumVertices));
        SbVec2f* point = coordinates2->point.startEditing();
        for (unsigned int i = 0; i < mesh.mNumVertices; ++i) {
            // assimp holds three components for a texture coordinate; the third is dropped for
            // Coin's two.
            point[i].setValue(mesh.mTextureCoords[0][i].x, mesh.mTextureCoords[0][i].y);
        }
        coordinates2->point.finishEditing();
        delete[] mesh.mTextureCoords[0];
        mesh.mTextureCoords[0] = nullptr;
        separator->addChild(coordinates2);
        auto* binding = new SoTextureCoordinateBinding;
        binding->value = points ? SoTextureCoordinateBinding::PER_VERTEX
                                : SoTextureCoordinateBinding::PER_VERTEX_INDEXED;
        separator->addChild(binding);
    }
    if (points) {
        auto* set = new SoPointSet;
        set->numPoints = static_cast<int>(mesh.mNumVertices);
        separator->addChild(set);
    } else if (lines) {
        auto* set = new SoIndexedLineSet;
        setFaceIndices(set->coordIndex, mesh);
        separator->addChild(set);
    } else {
        auto* set = new SoIndexedFaceSet;
        setFaceIndices(set->coordIndex, mesh);
        separator->addChild(set);
    }
    return separator;
}
