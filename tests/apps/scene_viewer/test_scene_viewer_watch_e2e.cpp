// scene_viewer --watch on a display of its own: files saved as editors save
// them, and the pictures read for the colour and the size of the model.

#include "ViewerRun.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string viewerName = std::filesystem::path(SCENE_VIEWER_PROGRAM).filename().string();

struct Colour {
    const char* inventor;
    // The channel that stands out where the lit model shows.
    int channel;
};

const Colour red{"1 0 0", 0};
const Colour green{"0 1 0", 1};
const Colour blue{"0 0 1", 2};

std::string cube(const Colour& colour)
{
    return std::string("#Inventor V2.1 ascii\nSeparator { Material { diffuseColor ") + colour.inventor
        + " } Cube {} }\n";
}

std::string including(const std::string& name)
{
    return "#Inventor V2.1 ascii\nSeparator { File { name \"" + name + "\" } }\n";
}

// A box seen from a Viewpoint on its axis, `distance` in front of it.
std::string boxSeenFrom(int distance, const Colour& colour)
{
    return "#VRML V2.0 utf8\nViewpoint { position 0 0 " + std::to_string(distance)
        + " }\nShape { appearance Appearance { material Material { diffuseColor " + colour.inventor
        + " } } geometry Box { } }\n";
}

// A save as most editors write it: the file truncated and written again.
void writeInPlace(e2e::TemporaryDirectory& folder, const std::string& name, const std::string& text)
{
    folder.write(name, text);
}

// A save as the editors that keep the old file whole until the new one is
// complete write it: a new file renamed over the old one.
void renameOver(e2e::TemporaryDirectory& folder, const std::string& name, const std::string& text)
{
    const std::string written = folder.write(name + ".new", text);
    std::filesystem::rename(written, folder.file(name));
}

// 60: llvmpipe blends the edges; the lit faces are far clearer than that.
int pixelsOf(const e2e::Image& picture, const Colour& colour)
{
    return e2e::countPixels(picture, e2e::dominant(colour.channel, 60));
}

// The model shows in `colour`, and in no other colour of the tests.
bool showsIn(const e2e::Image& picture, const Colour& colour)
{
    int others = 0;
    for (const Colour* other : {&red, &green, &blue}) {
        if (other->channel != colour.channel) {
            others += pixelsOf(picture, *other);
        }
    }
    return pixelsOf(picture, colour) > 2000 && others == 0;
}

e2e::Image waitUntilShownIn(ViewerRun& run, const Colour& colour, const std::string& name)
{
    e2e::PictureWait shown = e2e::waitForPicture(run.window, [&](const e2e::Image& p) { return showsIn(p, colour); });
    EXPECT_TRUE(shown) << e2e::saveArtifact(shown.image, name);
    return shown.image;
}

bool lit(e2e::Rgb c)
{
    return c.r + c.g + c.b > 90;
}

// A VRML box in `colour`.
std::string vrmlBox(const Colour& colour)
{
    return std::string("#VRML V2.0 utf8\nShape { appearance Appearance { material Material { diffuseColor ")
        + colour.inventor + " } } geometry Box { } }\n";
}

struct SaveCase : e2e::NamedRow {
    // The file the viewer shows, and the files of the working folder as it
    // starts.
    std::string scene;
    std::vector<std::pair<std::string, std::string>> files;
    // Saves the change that turns the model blue.
    std::function<void(e2e::TemporaryDirectory&)> save;
    // Symbolic links of the working folder, each name with its target.
    std::vector<std::pair<std::string, std::string>> links = {};
};

const SaveCase saveCases[] = {
    {"rewritten_in_place",
     "scene.iv",
     {{"scene.iv", cube(red)}},
     [](e2e::TemporaryDirectory& folder) { writeInPlace(folder, "scene.iv", cube(blue)); }},
    {"renamed_over",
     "scene.iv",
     {{"scene.iv", cube(red)}},
     [](e2e::TemporaryDirectory& folder) { renameOver(folder, "scene.iv", cube(blue)); }},
    {"included_file_rewritten",
     "scene.iv",
     {{"scene.iv", including("part.iv")}, {"part.iv", cube(red)}},
     [](e2e::TemporaryDirectory& folder) { writeInPlace(folder, "part.iv", cube(blue)); }},
    {"included_file_in_a_folder_renamed_over",
     "scene.iv",
     {{"scene.iv", including("parts/part.iv")}, {"parts/part.iv", cube(red)}},
     [](e2e::TemporaryDirectory& folder) { renameOver(folder, "parts/part.iv", cube(blue)); }},
    {"vrml_inline_rewritten",
     "scene.wrl",
     {{"scene.wrl", "#VRML V2.0 utf8\nInline { url \"part.wrl\" }\n"}, {"part.wrl", vrmlBox(red)}},
     [](e2e::TemporaryDirectory& folder) { writeInPlace(folder, "part.wrl", vrmlBox(blue)); }},
    {"file_a_link_leads_to_renamed_over",
     "scene.iv",
     {{"models/model.iv", cube(red)}},
     [](e2e::TemporaryDirectory& folder) { renameOver(folder, "models/model.iv", cube(blue)); },
     {{"scene.iv", "models/model.iv"}}},
    {"link_led_elsewhere",
     "scene.iv",
     {{"red.iv", cube(red)}, {"blue.iv", cube(blue)}},
     [](e2e::TemporaryDirectory& folder) {
         std::filesystem::create_symlink("blue.iv", folder.file("scene.iv.new"));
         std::filesystem::rename(folder.file("scene.iv.new"), folder.file("scene.iv"));
     },
     {{"scene.iv", "red.iv"}}},
};

class SceneViewerWatchSave : public testing::TestWithParam<SaveCase> {};

TEST_P(SceneViewerWatchSave, ShowsTheSavedScene)
{
    const SaveCase& row = GetParam();
    ViewerRun run({"--watch", row.scene}, row.scene, [&](e2e::TemporaryDirectory& folder) {
        for (const auto& [name, text] : row.files) {
            fileInFolders(folder, name);
            folder.write(name, text);
        }
        for (const auto& [name, target] : row.links) {
            std::filesystem::create_symlink(target, folder.file(name));
        }
    });
    ASSERT_TRUE(showsIn(run.firstPicture, red)) << e2e::saveArtifact(run.firstPicture, "first");
    row.save(run.directory);
    waitUntilShownIn(run, blue, "saved");
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerWatchSave, testing::ValuesIn(saveCases), e2e::RowName());

TEST(SceneViewerWatch, AFileMadeLaterUnderAnIncludedNameShows)
{
    ViewerRun run({"--watch", "scene.iv"}, "scene.iv", [](e2e::TemporaryDirectory& folder) {
        folder.write("scene.iv",
                     "#Inventor V2.1 ascii\nSeparator { File { name \"part.iv\" } Translation { "
                     "translation 3 0 0 } Material { diffuseColor 1 0 0 } Cube {} }\n");
    });
    EXPECT_GT(pixelsOf(run.firstPicture, red), 1000) << e2e::saveArtifact(run.firstPicture, "first");
    EXPECT_EQ(pixelsOf(run.firstPicture, blue), 0);
    run.directory.write("part.iv", cube(blue));
    e2e::PictureWait shown = e2e::waitForPicture(run.window,
                                                 [](const e2e::Image& p) { return pixelsOf(p, blue) > 1000; });
    EXPECT_TRUE(shown) << e2e::saveArtifact(shown.image, "made");
}

TEST(SceneViewerWatch, TheIncludesOfTheNewestSaveAreWatched)
{
    ViewerRun run({"--watch", "scene.iv"}, "scene.iv", [](e2e::TemporaryDirectory& folder) {
        folder.write("scene.iv", cube(red));
        folder.write("part.iv", cube(blue));
    });
    run.directory.write("scene.iv", including("part.iv"));
    waitUntilShownIn(run, blue, "including");
    run.directory.write("part.iv", cube(green));
    waitUntilShownIn(run, green, "included_changed");
    run.quitCleanly();
}

TEST(SceneViewerWatch, AFileNoLongerIncludedIsNoLongerWatched)
{
    ViewerRun run({"--watch", "scene.iv"}, "scene.iv", [](e2e::TemporaryDirectory& folder) {
        folder.write("scene.iv", including("part.iv"));
        folder.write("part.iv", cube(blue));
    });
    run.directory.write("scene.iv", cube(red));
    waitUntilShownIn(run, red, "without_the_include");
    run.still("without_the_include");
    const int framesWithout = run.frames.frames();
    // A read of the file again would draw a frame, even of the same picture.
    run.directory.write("part.iv", cube(green));
    e2e::pause(e2e::Milliseconds(1000));
    EXPECT_EQ(run.frames.frames(), framesWithout);
    run.quitCleanly();
}

TEST(SceneViewerWatch, ASaveWrittenInStepsIsReadWhole)
{
    ViewerRun run({"--watch", "scene.iv"}, "scene.iv",
                  [](e2e::TemporaryDirectory& folder) { folder.write("scene.iv", cube(red)); });
    const std::string text = cube(blue);
    const std::size_t half = text.find("Cube");
    std::ofstream file(run.directory.file("scene.iv"), std::ios::binary | std::ios::trunc);
    file << text.substr(0, half) << std::flush;
    // An editor's pace between two writes of one save, well inside the
    // viewer's quiet time: the half written alone would be a read error.
    e2e::pause(e2e::Milliseconds(30));
    file << text.substr(half) << std::flush;
    file.close();
    waitUntilShownIn(run, blue, "saved");
    run.quitCleanly();
}

struct BadSaveCase : e2e::NamedRow {
    std::string contents;
    // The line's reason.
    std::string reason;
};

const BadSaveCase badSaveCases[] = {
    {"not_a_scene", "not a scene at all\n", "is not an Inventor or VRML file"},
    {"a_shape_past_its_data",
     "#Inventor V2.1 ascii\nSeparator { Coordinate3 { point [ 0 0 0, 1 0 0 ] } LineSet { numVertices 1000000 } }\n",
     "the 1st LineSet uses coordinate 999999, but only 2 are in effect there"},
    {"a_billion_cubes",
     "#Inventor V2.1 ascii\nSeparator { Array { numElements1 1000 numElements2 1000 numElements3 1000 Cube { } } }\n",
     "asks for at least 12000000000 triangles, lines and points in one frame; the viewer draws at most 10000000"},
};

class SceneViewerWatchBadSave : public testing::TestWithParam<BadSaveCase> {};

TEST_P(SceneViewerWatchBadSave, KeepsThePictureAndSaysWhyOnceTheNextGoodSaveShows)
{
    const BadSaveCase& row = GetParam();
    ViewerRun run({"--watch", "scene.iv"}, "scene.iv",
                  [](e2e::TemporaryDirectory& folder) { folder.write("scene.iv", cube(red)); });
    const std::string line = viewerName + ": scene.iv: " + row.reason + "\n";
    run.directory.write("scene.iv", row.contents);
    ASSERT_TRUE(e2e::waitUntil([&] { return run.program.standardError() == line; }, e2e::Milliseconds(10000)))
        << run.program.standardError();
    const e2e::Image kept = run.window.screenshot();
    EXPECT_EQ(e2e::countDifferentPixels(kept, run.firstPicture), 0) << e2e::saveArtifact(kept, "kept");
    renameOver(run.directory, "scene.iv", cube(green));
    waitUntilShownIn(run, green, "good_again");
    EXPECT_EQ(run.program.standardError(), line);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerWatchBadSave, testing::ValuesIn(badSaveCases), e2e::RowName());

// The box of boxSeenFrom at 6 units fills about 230 by 230 pixels of the
// window; from 16 units, about 80 by 80.
constexpr int nearDistance = 6;
constexpr int farDistance = 16;

TEST(SceneViewerWatch, UntouchedTheViewOfEachSaveIsTaken)
{
    ViewerRun run({"--watch", "box.wrl"}, "box.wrl",
                  [](e2e::TemporaryDirectory& folder) { folder.write("box.wrl", boxSeenFrom(nearDistance, red)); });
    const int nearPixels = pixelsOf(run.firstPicture, red);
    run.directory.write("box.wrl", boxSeenFrom(farDistance, blue));
    const e2e::Image saved = waitUntilShownIn(run, blue, "far");
    // (80 / 230)^2 is an eighth; a fit would fill about the same as near.
    EXPECT_LT(pixelsOf(saved, blue), nearPixels / 4) << e2e::saveArtifact(saved, "far");
    run.quitCleanly();
}

TEST(SceneViewerWatch, TheViewTheUserTurnedToIsKept)
{
    ViewerRun run({"--watch", "box.wrl"}, "box.wrl",
                  [](e2e::TemporaryDirectory& folder) { folder.write("box.wrl", boxSeenFrom(nearDistance, red)); });
    run.drag({320, 240}, {420, 200});
    const e2e::Image turned = run.still("turned");
    ASSERT_GT(e2e::countDifferentPixels(turned, run.firstPicture), 1000) << e2e::saveArtifact(turned, "turned");
    run.directory.write("box.wrl", boxSeenFrom(farDistance, blue));
    const e2e::Image saved = waitUntilShownIn(run, blue, "saved");
    // The same box from the same place: the same outline, whatever the
    // colour, but for llvmpipe's edge pixels.
    const std::vector<e2e::Blob> before = e2e::findBlobs(turned, lit);
    const std::vector<e2e::Blob> after = e2e::findBlobs(saved, lit);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty()) << e2e::saveArtifact(saved, "saved");
    EXPECT_NEAR(after[0].pixelCount, before[0].pixelCount, before[0].pixelCount / 50)
        << e2e::saveArtifact(turned, "turned") << e2e::saveArtifact(saved, "saved");
    run.quitCleanly();
}

TEST(SceneViewerWatch, ASpinUnderWayCountsAsMovedAndStops)
{
    ViewerRun run({"--watch", "box.wrl"}, "box.wrl",
                  [](e2e::TemporaryDirectory& folder) { folder.write("box.wrl", boxSeenFrom(nearDistance, red)); });
    const int nearPixels = pixelsOf(run.firstPicture, red);
    run.drag({320, 240}, {420, 240}, e2e::leftButton, "", true);
    e2e::PictureWait spinning = e2e::waitForChange(run.window, run.firstPicture);
    ASSERT_TRUE(spinning) << e2e::saveArtifact(spinning.image, "spinning");
    run.directory.write("box.wrl", boxSeenFrom(farDistance, blue));
    waitUntilShownIn(run, blue, "saved");
    const e2e::Image saved = run.still("saved");
    // Seen from near, not from the far Viewpoint: a box turned about its
    // vertical axis shows about as much as its front face.
    EXPECT_GT(pixelsOf(saved, blue), nearPixels / 2) << e2e::saveArtifact(saved, "saved");
    run.quitCleanly();
}

TEST(SceneViewerWatch, NothingIsDrawnWhileNothingChanges)
{
    ViewerRun run({"--watch", "scene.iv"}, "scene.iv",
                  [](e2e::TemporaryDirectory& folder) { folder.write("scene.iv", cube(red)); });
    const int framesAtFirst = run.frames.frames();
    // Measured over a span: nothing may happen in it.
    e2e::pause(e2e::Milliseconds(2000));
    EXPECT_EQ(run.frames.frames(), framesAtFirst);
    run.directory.write("scene.iv", cube(blue));
    waitUntilShownIn(run, blue, "saved");
    run.still("saved");
    const int framesAfterSave = run.frames.frames();
    e2e::pause(e2e::Milliseconds(2000));
    EXPECT_EQ(run.frames.frames(), framesAfterSave);
    run.quitCleanly();
}

} // namespace
