/*
 * Makes the Coin material and texture nodes for a whole assimp scene in one go, when
 * ModelMaterials is constructed. The constructor walks the materials in order and fills two
 * vectors in step, so a mesh's material index finds both nodes. A material that gives a metallic
 * factor takes the metallic-roughness mapping and any other the Phong one; name and emissive
 * colour are handled alike for both. The destructor gives back the references that the constructor
 * took.
 */
#include "ModelMaterials.h"

#include "InventorName.h"
#include "ModelTextures.h"

#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoTexture2.h>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <algorithm>

namespace {

// A dielectric's reflection straight on, as glTF's model has it.
constexpr float dielectricSpecular = 0.04f;
// Phong exponents run to 128 in OpenGL's fixed pipeline, which Coin's
// shininess of 1 stands for.
constexpr float largestExponent = 128.0f;

SbColor colourOf(const aiColor4D& colour)
{
    return {colour.r, colour.g, colour.b};
}

// A diffuse colour that the source lacks leaves SoMaterial's default in place. The specular colour
// is set on both branches, since the node's own default must not stand in for a missing highlight.
void setPhong(const aiMaterial& source, SoMaterial& material)
{
    aiColor4D colour;
    if (source.Get(AI_MATKEY_COLOR_DIFFUSE, colour) == aiReturn_SUCCESS) {
        material.diffuseColor = colourOf(colour);
    }
    // Without an exponent there is no highlight: an exponent of 0 would
    // light a face in the specular colour all over, and assimp gives
    // models without materials (PLY's, STL's) a white specular colour.
    float exponent = 0.0f;
    float strength = 1.0f;
    source.Get(AI_MATKEY_SHININESS_STRENGTH, strength);
    if (source.Get(AI_MATKEY_SHININESS, exponent) == aiReturn_SUCCESS && exponent > 0.0f
        && source.Get(AI_MATKEY_COLOR_SPECULAR, colour) == aiReturn_SUCCESS) {
        material.specularColor = colourOf(colour) * std::clamp(strength, 0.0f, 1.0f);
        // An exponent of 32 gives 32 / 128 = 0.25; anything above 128 is held at 1, the top of
        // Coin's range.
        material.shininess = std::clamp(exponent / largestExponent, 0.0f, 1.0f);
    } else {
        material.specularColor = SbColor(0.0f, 0.0f, 0.0f);
    }
    float opacity = 1.0f;
    if (source.Get(AI_MATKEY_OPACITY, opacity) == aiReturn_SUCCESS) {
        material.transparency = 1.0f - std::clamp(opacity, 0.0f, 1.0f);
    }
}

void setMetallicRoughness(const aiMaterial& source, float metallic, SoMaterial& material)
{
    aiColor4D base(1.0f, 1.0f, 1.0f, 1.0f);
    // The fallbacks run from base colour to diffuse colour to opaque white, because a failed Get
    // leaves the variable as it was.
    if (source.Get(AI_MATKEY_BASE_COLOR, base) != aiReturn_SUCCESS) {
        source.Get(AI_MATKEY_COLOR_DIFFUSE, base);
    }
    float roughness = 1.0f;
    source.Get(AI_MATKEY_ROUGHNESS_FACTOR, roughness);
    metallic = std::clamp(metallic, 0.0f, 1.0f);
    const float smooth = 1.0f - std::clamp(roughness, 0.0f, 1.0f);
    const SbColor baseColour = colourOf(base);
    material.diffuseColor = baseColour;
    // For a base red of 1, metallic 0.5 and roughness 0.25, smooth is 0.75 and the red part is
    // (0.04 * 0.5 + 1 * 0.5) * 0.75 = 0.39. A roughness of 1 makes both highlight and shininess 0.
    material.specularColor = (SbColor(dielectricSpecular, dielectricSpecular, dielectricSpecular) * (1.0f - metallic)
                              + baseColour * metallic)
        * smooth;
    material.shininess = smooth;
    material.transparency = 1.0f - std::clamp(base.a, 0.0f, 1.0f);
}

SoMaterial* materialOf(const aiMaterial& source)
{
    auto* material = new SoMaterial;
    aiString name;
    if (source.Get(AI_MATKEY_NAME, name) == aiReturn_SUCCESS) {
        nameAsInventorAllows(*material, name.C_Str());
    }
    float metallic = 0.0f;
    if (source.Get(AI_MATKEY_METALLIC_FACTOR, metallic) == aiReturn_SUCCESS) {
        setMetallicRoughness(source, metallic, *material);
    } else {
        setPhong(source, *material);
    }
    aiColor4D emissive;
    if (source.Get(AI_MATKEY_COLOR_EMISSIVE, emissive) == aiReturn_SUCCESS) {
        material->emissiveColor = colourOf(emissive);
    }
    return material;
}

SoTexture2* textureOf(const aiMaterial& source, ModelTextures& textures)
{
    // The first type that names a path decides: if that texture cannot be read, null is returned
    // and the other type is not tried.
    for (const aiTextureType type : {aiTextureType_DIFFUSE, aiTextureType_BASE_COLOR}) {
        aiString path;
        if (source.GetTextureCount(type) > 0 && source.GetTexture(type, 0, &path) == aiReturn_SUCCESS
            && path.length > 0) {
            return textures.texture(path.C_Str());
        }
    }
    return nullptr;
}

} // namespace

ModelMaterials::ModelMaterials(const aiScene& scene, ModelTextures& textures)
{
    for (unsigned int i = 0; i < scene.mNumMaterials; ++i) {
        const aiMaterial* source = scene.mMaterials[i];
        SoMaterial* material = source == nullptr ? new SoMaterial : materialOf(*source);
        // Without this reference a node would be deleted as soon as the last separator using it
        // let go, while materials_ still pointed to it.
        material->ref();
        materials_.push_back(material);
        SoTexture2* texture = source == nullptr ? nullptr : textureOf(*source, textures);
        if (texture != nullptr) {
            texture->ref();
        }
        // Null is stored too, or the later textures would slip to the wrong material index.
        textures_.push_back(texture);
    }
}

ModelMaterials::~ModelMaterials()
{
    for (SoMaterial* material : materials_) {
        material->unref();
    }
    for (SoTexture2* texture : textures_) {
        if (texture != nullptr) {
            texture->unref();
        }
    }
}
