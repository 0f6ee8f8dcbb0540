// The textures of a model's materials: inside the file, raw or compressed,
// or in a file beside it.

#include "../TexturedModels.h"

#include "CoinLibraries.h"
#include "import/ModelTextures.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <glutwin/GlutMaster.h>
#include <gtest/gtest.h>

#include <Inventor/nodes/SoTexture2.h>
#include <assimp/scene.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A texture of 2 by 2 texels as assimp holds one it read raw: rows from the
// top, each texel b, g, r, a.
aiTexture* rawTexture()
{
    auto* texture = new aiTexture;
    texture->mWidth = 2;
    texture->mHeight = 2;
    texture->pcData = new aiTexel[4];
    const unsigned char rows[4][4] = {{10, 20, 30, 255}, {40, 50, 60, 255}, {70, 80, 90, 255}, {100, 110, 120, 128}};
    for (int i = 0; i < 4; ++i) {
        texture->pcData[i].b = rows[i][0];
        texture->pcData[i].g = rows[i][1];
        texture->pcData[i].r = rows[i][2];
        texture->pcData[i].a = rows[i][3];
    }
    return texture;
}

aiTexture* compressedTexture(const std::string& bytes)
{
    auto* texture = new aiTexture;
    texture->mWidth = static_cast<unsigned int>(bytes.size());
    texture->mHeight = 0;
    std::strcpy(texture->achFormatHint, "png");
    texture->pcData = new aiTexel[(bytes.size() + sizeof(aiTexel) - 1) / sizeof(aiTexel)];
    std::memcpy(texture->pcData, bytes.data(), bytes.size());
    return texture;
}

struct TextureCase : e2e::NamedRow {
    // The texture's name as a material gives it.
    std::string given;
    // Puts files beside the model.
    std::function<void(e2e::TemporaryDirectory&)> prepare;
    // The image's size and components, and its first pixel (its lower
    // left); a size of 0 for no texture.
    int width;
    int height;
    int components;
    std::vector<unsigned char> firstPixel;
    // The paths looked at, in the model's folder: names are relative to it.
    std::vector<std::string> looked;
    std::string problem;
};

void halvesAs(e2e::TemporaryDirectory& folder, const std::string& name)
{
    writeImageFile(textureHalves(), folder.file(name));
}

const TextureCase textureCases[] = {
    {"raw_inside", "*0", {}, 2, 2, 4, {90, 80, 70, 255}, {}, ""},
    {"compressed_inside", "*1", {}, 64, 64, 3, {230, 60, 20}, {}, ""},
    {"not_inside", "*2", {}, 0, 0, 0, {}, {}, "the texture *2 is not in the file; the model shows without it"},
    {"beside_the_model",
     "halves.png",
     [](e2e::TemporaryDirectory& f) { halvesAs(f, "halves.png"); },
     64,
     64,
     3,
     {230, 60, 20},
     {"halves.png"},
     ""},
    {"in_a_folder_beside_it",
     "maps/halves.png",
     [](e2e::TemporaryDirectory& f) { halvesAs(f, "maps/halves.png"); },
     64,
     64,
     3,
     {230, 60, 20},
     {"maps/halves.png"},
     ""},
    // Written on another system: its folders are not here, its file is.
    {"in_a_folder_of_another_system",
     "C:\\maps\\halves.png",
     [](e2e::TemporaryDirectory& f) { halvesAs(f, "halves.png"); },
     64,
     64,
     3,
     {230, 60, 20},
     {"C:/maps/halves.png", "halves.png"},
     ""},
    {"missing",
     "halves.png",
     {},
     0,
     0,
     0,
     {},
     {"halves.png"},
     "the texture halves.png is not there; the model shows without it"},
    {"no_image",
     "notes.png",
     [](e2e::TemporaryDirectory& f) { f.write("notes.png", "not an image\n"); },
     0,
     0,
     0,
     {},
     {"notes.png"},
     "the texture notes.png cannot be read as an image; the model shows without it"},
};

class ModelTexture : public testing::TestWithParam<TextureCase> {
protected:
    static void SetUpTestSuite()
    {
        nameCoinsRuntimeLibraries();
        GlutMaster::initInventor();
    }
};

TEST_P(ModelTexture, IsReadIntoTheNodeOrLeftOutWithTheReason)
{
    const TextureCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    if (row.prepare) {
        std::filesystem::create_directories(folder.file("maps"));
        row.prepare(folder);
    }
    aiScene scene;
    scene.mNumTextures = 2;
    scene.mTextures = new aiTexture* [2] { rawTexture(), compressedTexture(pngFile(textureHalves())) };
    const std::string model = folder.file("model.glb");
    std::vector<std::string> looked;
    for (const std::string& path : row.looked) {
        looked.push_back(folder.path() + "/" + path);
    }
    ModelTextures textures(scene, model);
    SoTexture2* node = textures.texture(row.given);
    EXPECT_EQ(textures.texture(row.given), node) << "made once";
    EXPECT_EQ(textures.problem(), row.problem);
    EXPECT_EQ(textures.paths(), looked);
    if (row.width == 0) {
        EXPECT_EQ(node, nullptr);
        return;
    }
    ASSERT_NE(node, nullptr);
    SbVec2s size;
    int components = 0;
    const unsigned char* pixels = node->image.getValue(size, components);
    EXPECT_EQ(size[0], row.width);
    EXPECT_EQ(size[1], row.height);
    ASSERT_EQ(components, row.components);
    EXPECT_EQ(std::vector<unsigned char>(pixels, pixels + components), row.firstPixel);
}

INSTANTIATE_TEST_SUITE_P(Table, ModelTexture, testing::ValuesIn(textureCases), e2e::RowName());

} // namespace
