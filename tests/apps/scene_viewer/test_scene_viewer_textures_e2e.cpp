// Textures read from image files, and VRML backgrounds, in the viewer's
// picture.

#include "TexturedModels.h"
#include "ViewerRun.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// JPEG's compression and llvmpipe's filtering of the texels shift a colour
// by a few levels, and more along the line between the halves; the halves'
// colours are far further apart than this.
constexpr int textureTolerance = 40;

// The viewer draws a VRML shape that has no material unlit and white, so in
// the texture's own colours (Coin alone would take them times its default
// grey, 0.8); the Inventor files ask for their base colour, white.
constexpr double inventorShade = 1.0;
constexpr double vrmlShade = 1.0;

struct TextureCase : e2e::NamedRow {
    // The scene file and the image, as paths under the working folder; the
    // scene names the image by its base name, which Coin looks for beside
    // the scene file.
    std::string scene;
    std::string image;
    std::function<std::string(const std::string&)> contents;
    double shade;
};

const TextureCase textureCases[] = {
    {"inventor_png", "model.iv", "halves.png", inventorTexturedCube, inventorShade},
    {"inventor_jpeg", "model.iv", "halves.jpg", inventorTexturedCube, inventorShade},
    {"inventor_tga", "model.iv", "halves.tga", inventorTexturedCube, inventorShade},
    {"vrml2_png", "model.wrl", "halves.png", vrml2TexturedCube, vrmlShade},
    {"vrml2_jpeg", "model.wrl", "halves.jpg", vrml2TexturedCube, vrmlShade},
    {"vrml2_tga", "model.wrl", "halves.tga", vrml2TexturedCube, vrmlShade},
    {"inventor_png_beside_it_in_a_folder", "models/model.iv", "models/halves.png", inventorTexturedCube, inventorShade},
};

e2e::Rgb shaded(e2e::Rgb colour, double shade)
{
    const auto times = [shade](std::uint8_t channel) { return static_cast<std::uint8_t>(channel * shade + 0.5); };
    return {times(colour.r), times(colour.g), times(colour.b)};
}

// The largest blobs of the two halves' colours: the left one left of the
// window's middle, the right one right of it, side by side, each a good
// part of the cube's front face (about a third of the window's height
// across).
bool showsBothHalves(const e2e::Image& picture, double shade)
{
    const auto left = e2e::findBlobs(picture, e2e::near(shaded(textureLeftColour, shade), textureTolerance));
    const auto right = e2e::findBlobs(picture, e2e::near(shaded(textureRightColour, shade), textureTolerance));
    if (left.empty() || right.empty()) {
        return false;
    }
    constexpr int halfFace = 5000;
    return left.front().pixelCount > halfFace && right.front().pixelCount > halfFace
        && left.front().centroidX < picture.width() / 2.0 && right.front().centroidX > picture.width() / 2.0
        && std::abs(left.front().centroidY - right.front().centroidY) < 5;
}

class SceneViewerTexture : public testing::TestWithParam<TextureCase> {};

TEST_P(SceneViewerTexture, TheFaceShowsBothHalvesOfTheTextureAndCoinComplainsOfNothing)
{
    const TextureCase& row = GetParam();
    ViewerRun run({row.scene}, viewerTitle(row.scene), [&](e2e::TemporaryDirectory& directory) {
        writeImageFile(textureHalves(), fileInFolders(directory, row.image));
        fileInFolders(directory, row.scene);
        directory.write(row.scene, row.contents(std::filesystem::path(row.image).filename().string()));
    });
    // Coin reads a VRML texture's file only once the shape is first drawn,
    // and draws it a frame or more later.
    const e2e::PictureWait textured = e2e::waitForPicture(
        run.window, [&](const e2e::Image& picture) { return showsBothHalves(picture, row.shade); });
    EXPECT_TRUE(textured) << e2e::saveArtifact(textured.image, "textured");
    // Also: no "The simage library is not available" from Coin.
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerTexture, testing::ValuesIn(textureCases), e2e::RowName());

// A texture that names something other than a regular file: the model
// opens untextured, with one line about the texture, and Escape ends the
// viewer as always, also when it watches the file. The FIFO has no writer,
// so opening it as Coin and the image library would, blocking, hangs the
// viewer for good.
struct UnreadableTextureCase : e2e::NamedRow {
    std::string scene;
    std::function<std::string(const std::string&)> contents;
    // Made in the working folder as a FIFO when it is a plain name.
    std::string texture;
    // Before the scene's name.
    std::vector<std::string> options;
};

const UnreadableTextureCase unreadableTextureCases[] = {
    {"inventor_fifo", "model.iv", inventorTexturedCube, "pipe", {}},
    {"vrml2_fifo", "model.wrl", vrml2TexturedCube, "pipe", {}},
    {"inventor_dev_zero", "model.iv", inventorTexturedCube, "/dev/zero", {}},
    {"vrml2_dev_zero", "model.wrl", vrml2TexturedCube, "/dev/zero", {}},
};

const UnreadableTextureCase watchedUnreadableTextureCases[] = {
    {"inventor_fifo", "model.iv", inventorTexturedCube, "pipe", {"--watch"}},
    {"vrml2_dev_zero", "model.wrl", vrml2TexturedCube, "/dev/zero", {"--watch"}},
};

void writeUnreadableTexture(const UnreadableTextureCase& row, e2e::TemporaryDirectory& directory)
{
    if (row.texture.front() != '/') {
        ASSERT_EQ(mkfifo(directory.file(row.texture).c_str(), 0600), 0);
    }
    directory.write(row.scene, row.contents(row.texture));
}

std::vector<std::string> withScene(std::vector<std::string> options, const std::string& scene)
{
    options.push_back(scene);
    return options;
}

class SceneViewerUnreadableTexture : public testing::TestWithParam<UnreadableTextureCase> {};

TEST_P(SceneViewerUnreadableTexture, TheModelOpensUntexturedWithOneLineAndEscapeEndsIt)
{
    const UnreadableTextureCase& row = GetParam();
    ViewerRun run(withScene(row.options, row.scene), viewerTitle(row.scene),
                  [&](e2e::TemporaryDirectory& directory) { writeUnreadableTexture(row, directory); });
    run.input.moveTo({run.window.geometry().width / 2, run.window.geometry().height / 2});
    run.input.key("Escape");
    ASSERT_TRUE(run.program.waitForExit(e2e::Milliseconds(10000))) << "still running after Escape";
    EXPECT_EQ(run.program.exitStatus(), 0) << run.program.describeEnd();
    const std::string complaint = run.program.standardError();
    EXPECT_EQ(std::count(complaint.begin(), complaint.end(), '\n'), 1) << complaint;
    EXPECT_EQ(complaint.rfind("scene_viewer: " + row.scene + ": ", 0), 0u) << complaint;
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerUnreadableTexture, testing::ValuesIn(unreadableTextureCases),
                         e2e::RowName());
INSTANTIATE_TEST_SUITE_P(Watched, SceneViewerUnreadableTexture, testing::ValuesIn(watchedUnreadableTextureCases),
                         e2e::RowName());

// The same without a window: --info counts the model and --output draws it,
// untextured, each after the one line, and ends with status 0.
class SceneViewerUnreadableTextureWithoutWindow : public testing::TestWithParam<UnreadableTextureCase> {};

TEST_P(SceneViewerUnreadableTextureWithoutWindow, InfoAndOutputSayOneLineAndEndWithStatus0)
{
    const UnreadableTextureCase& row = GetParam();
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory;
    writeUnreadableTexture(row, directory);
    const std::string complaint = "scene_viewer: " + row.scene + ": ";
    const std::string summary = row.scene + ": ";
    for (const std::vector<std::string>& how :
         {std::vector<std::string>{"--info"}, std::vector<std::string>{"--output", "shot.png"}}) {
        e2e::ProgramOptions options = e2e::optionsIn(directory, withScene(how, row.scene));
        options.display = display.name();
        e2e::Program viewer(SCENE_VIEWER_PROGRAM, options);
        ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(20000))) << how.front() << ": still running";
        EXPECT_EQ(viewer.exitStatus(), 0) << how.front() << ": " << viewer.describeEnd();
        const std::string said = viewer.standardError();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << how.front() << ": " << said;
        EXPECT_EQ(said.rfind(complaint, 0), 0u) << how.front() << ": " << said;
        if (how.front() == "--info") {
            EXPECT_EQ(viewer.standardOutput().rfind(summary, 0), 0u) << viewer.standardOutput();
            EXPECT_NE(viewer.standardOutput().find("; 1 texture\n"), std::string::npos) << viewer.standardOutput();
            continue;
        }
        // The untextured cube, lit by its base colour or unlit, in the middle.
        const e2e::Image picture = e2e::Image::readPng(directory.file("shot.png"));
        const e2e::Rgb middle = picture.at({picture.width() / 2, picture.height() / 2});
        EXPECT_TRUE(e2e::near(shaded({255, 255, 255}, row.scene == "model.iv" ? inventorShade : vrmlShade), 6)(middle))
            << middle << "; " << e2e::saveArtifact(picture, "output");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerUnreadableTextureWithoutWindow, testing::ValuesIn(unreadableTextureCases),
                         e2e::RowName());

// The viewer keeps FIFOs and devices away from Coin without taking the C
// library's fopen from the rest of the process: another library in it
// still reads a device, after the scene and its textures have been read.
TEST(SceneViewerOtherLibrary, ReadsADeviceWithFopen)
{
    e2e::TemporaryDirectory directory;
    ASSERT_EQ(mkfifo(directory.file("pipe").c_str(), 0600), 0);
    directory.write("model.iv", inventorTexturedCube("pipe"));
    e2e::ProgramOptions options = e2e::optionsIn(directory, {"--info", "model.iv"});
    options.environment["LD_PRELOAD"] = URANDOM_AT_EXIT_LIBRARY;
    // A sanitizer's run-time library then comes after the preloaded one,
    // which it would otherwise refuse.
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    options.environment["ASAN_OPTIONS"] = std::string(sanitizerOptions == nullptr ? ""
                                                                                  : std::string(sanitizerOptions) + ":")
        + "verify_asan_link_order=0";
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, options);
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(20000))) << "still running";
    EXPECT_EQ(viewer.exitStatus(), 0) << viewer.describeEnd();
    std::istringstream said(viewer.standardError());
    int reads = 0;
    for (std::string line; std::getline(said, line);) {
        if (line.rfind("urandom: ", 0) == 0) {
            EXPECT_EQ(line, "urandom: 16 bytes");
            ++reads;
        }
    }
    // At least the process that read the scene ends through exit, which
    // runs the library's destructor.
    EXPECT_GE(reads, 1) << viewer.standardError();
}

TEST(SceneViewerBackground, TheSkyColourFillsTheWindowBehindTheModel)
{
    ViewerRun run({"sky.wrl"}, "sky.wrl",
                  [](e2e::TemporaryDirectory& directory) { directory.write("sky.wrl", vrml2BoxBeforeTheSky()); });
    const e2e::Image& picture = run.firstPicture;
    // 6: the sky is one flat colour, but llvmpipe rounds it either way.
    const auto sky = e2e::near(skyColour, 6);
    const int width = picture.width();
    const int height = picture.height();
    for (const e2e::Point corner : {e2e::Point{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}}) {
        EXPECT_TRUE(sky(picture.at(corner)))
            << corner << ": " << picture.at(corner) << "; " << e2e::saveArtifact(picture, "first");
    }
    const int skyPixels = e2e::countPixels(picture, sky);
    // The box, fitted, fills nine tenths of the height.
    EXPECT_GT(skyPixels, width * height / 3) << e2e::saveArtifact(picture, "first");
    // The box stands in front of the sky, in the middle of the window.
    const e2e::Point middle{width / 2, height / 2};
    EXPECT_FALSE(sky(picture.at(middle))) << picture.at(middle) << "; " << e2e::saveArtifact(picture, "first");
    EXPECT_LT(skyPixels, width * height * 19 / 20) << e2e::saveArtifact(picture, "first");
    run.quitCleanly();
}

} // namespace
