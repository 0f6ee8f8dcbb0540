#ifndef APPS_SCENE_VIEWER_IMPORT_MODELMATERIALS_H
#define APPS_SCENE_VIEWER_IMPORT_MODELMATERIALS_H

#include <vector>

struct aiScene;
class ModelTextures;
class SoMaterial;
class SoTexture2;

// The nodes of a model's materials, each made once and held (referenced)
// until this goes, for every mesh that uses it. Coin draws Phong's model:
// a material's diffuse, specular and emissive colours, its shininess (the
// exponent over 128) and its opacity are taken as they are, the specular
// colour times its strength and only with an exponent above 0; a glTF material's metallic-roughness is mapped
// on to it: the base colour is the diffuse one; the specular colour runs
// from 4 % grey for a dielectric to the base colour for a metal
// (metallicFactor), times one less the roughness, which is also one less
// the shininess; the base colour's alpha is the opacity. The ambient colour
// is Coin's own. The texture is the diffuse one, or a glTF's base colour's.
class ModelMaterials {
public:
    ModelMaterials(const aiScene& scene, ModelTextures& textures);
    ~ModelMaterials();
    ModelMaterials(const ModelMaterials&) = delete;
    ModelMaterials& operator=(const ModelMaterials&) = delete;

    // Of material `index`, which must be one of the scene's.
    SoMaterial* material(unsigned int index) const { return materials_[index]; }
    // Its texture, or null for none (or none that could be read).
    SoTexture2* texture(unsigned int index) const { return textures_[index]; }

private:
    std::vector<SoMaterial*> materials_;
    std::vector<SoTexture2*> textures_;
};

#endif
