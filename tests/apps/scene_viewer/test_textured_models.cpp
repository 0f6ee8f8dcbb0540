#include "TexturedModels.h"

#include <e2e/Command.h>
#include <e2e/TableRow.h>
#include <e2e/TemporaryDirectory.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct ImageFileCase : e2e::NamedRow {
    const char* file;
    // Largest channel difference allowed after reading the file back.
    int tolerance;
    // Pixels allowed beyond it: JPEG smears the line between the halves.
    int strayPixels;
};

const ImageFileCase imageFileCases[] = {
    {"png", "halves.png", 0, 0},
    {"tga", "halves.tga", 0, 0},
    {"jpeg", "halves.jpg", 12, 64 * 4},
};

class SceneViewerTextureFile : public testing::TestWithParam<ImageFileCase> {};

// ImageMagick, a reader written by others, reads the files back as the
// picture that was written.
TEST_P(SceneViewerTextureFile, ReadsBackAsTheTexture)
{
    e2e::TemporaryDirectory directory;
    const std::string path = directory.file(GetParam().file);
    writeImageFile(textureHalves(), path);
    const e2e::Image read = e2e::Image::fromPpm(e2e::runChecked({"convert", path, "-depth", "8", "ppm:-"}, ""));
    ASSERT_EQ(read.width(), 64);
    ASSERT_EQ(read.height(), 64);
    EXPECT_LE(e2e::countDifferentPixels(read, textureHalves(), GetParam().tolerance), GetParam().strayPixels);
    EXPECT_TRUE(e2e::near(textureLeftColour, GetParam().tolerance)(read.at(0, 0))) << read.at(0, 0);
    EXPECT_TRUE(e2e::near(textureRightColour, GetParam().tolerance)(read.at(63, 63))) << read.at(63, 63);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerTextureFile, testing::ValuesIn(imageFileCases), e2e::RowName());

TEST(SceneViewerTextureFile, APngLargerThanOneStoredBlockReadsBack)
{
    e2e::TemporaryDirectory directory;
    e2e::Image large(200, 150, textureLeftColour);
    large.set(199, 149, textureRightColour);
    const std::string path = directory.file("large.png");
    writeImageFile(large, path);
    EXPECT_EQ(e2e::Image::fromPpm(e2e::runChecked({"convert", path, "-depth", "8", "ppm:-"}, "")), large);
}

} // namespace
