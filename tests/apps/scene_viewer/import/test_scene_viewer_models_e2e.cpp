// Models of the formats that assimp reads, written by the test, in the
// viewer's --info line, its pictures and its window.

#include "../HostileScenes.h"
#include "../TexturedModels.h"
#include "../ViewerRun.h"
#include "ModelFiles.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <assimp/scene.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Builds a box model in many file formats, runs the viewer program on it and judges what comes
// out: exit status, text output, saved pictures and the window. Each table row holds a function
// that fills a temporary folder just before the viewer runs, so the tables carry recipes rather
// than files. Pictures are judged by shownProblem, which counts strongly coloured pixels and
// compares where they lie. The later tests cover cameras as menu entries, saves under --watch, and
// broken models, which must end with one line and status 1. The program's file name below begins
// each expected line on standard error.
const std::string viewerName = std::filesystem::path(SCENE_VIEWER_PROGRAM).filename().string();

// What a picture of the box shows, from the front face that fills its
// middle.
enum class Shows { grey, red, blue, textureHalves, greenBelowBlue };

// The colours are lit by the headlight straight on, with Coin's ambient
// share added; the margin keeps a lit grey apart from a lit colour.
constexpr int dominance = 60;
// The least area of a face in one colour. The textured face is measured in fractions of it: each
// upper quarter needs more than 2500 pixels and the lower half more than 5000.
constexpr int facePixels = 10000;

// Returns an empty string when the picture shows what is asked, otherwise a sentence with the
// pixel counts. Callers compare the result with "", so a failed test prints the reason.
std::string shownProblem(const e2e::Image& picture, Shows shows)
{
    const int red = e2e::countPixels(picture, e2e::dominant(0, dominance));
    const int green = e2e::countPixels(picture, e2e::dominant(1, dominance));
    const int blue = e2e::countPixels(picture, e2e::dominant(2, dominance));
    const e2e::Rgb middle = picture.at(picture.width() / 2, picture.height() / 2);
    const auto counts = "red " + std::to_string(red) + ", green " + std::to_string(green) + ", blue "
        + std::to_string(blue) + " pixels";
    switch (shows) {
    case Shows::grey: {
        // Grey means that neighbouring channels of the middle pixel differ by less than 10. The
        // minimum of 60 keeps a black middle, which is just as even, from passing as a box.
        const bool grey = std::abs(middle.r - middle.g) < 10 && std::abs(middle.g - middle.b) < 10 && middle.r > 60;
        // Fewer than 100 strongly coloured pixels are let through as strays, here and in the plain
        // red and blue cases.
        return grey && red + green + blue < 100 ? "" : "no grey box: " + counts;
    }
    case Shows::red: return red > facePixels && green + blue < 100 ? "" : "no red box: " + counts;
    case Shows::blue: return blue > facePixels && red + green < 100 ? "" : "no blue box: " + counts;
    case Shows::textureHalves: {
        const auto left = e2e::findBlobs(picture, e2e::dominant(0, dominance));
        const auto right = e2e::findBlobs(picture, e2e::dominant(2, dominance));
        const auto lower = e2e::findBlobs(picture, e2e::dominant(1, dominance));
        // The empty checks come first because front() of an empty list is undefined. Image rows
        // count from the top, so a smaller centroidY lies higher: red and blue must both be above
        // green, and red left of blue. A texture that is mirrored or upside down fails on these
        // comparisons even when its pixel counts are right.
        const bool halves = !left.empty() && !right.empty() && !lower.empty()
            && left.front().pixelCount > facePixels / 4 && right.front().pixelCount > facePixels / 4
            && lower.front().pixelCount > facePixels / 2 && left.front().centroidX < right.front().centroidX
            && left.front().centroidY < lower.front().centroidY && right.front().centroidY < lower.front().centroidY;
        return halves ? "" : "no texture, red left of blue above green: " + counts;
    }
    case Shows::greenBelowBlue: {
        const auto lower = e2e::findBlobs(picture, e2e::dominant(1, dominance));
        const auto upper = e2e::findBlobs(picture, e2e::dominant(2, dominance));
        // Only the order of the two colours is checked, not their area, so any amount of clear
        // green below clear blue will do.
        const bool shaded = !lower.empty() && !upper.empty() && lower.front().centroidY > upper.front().centroidY;
        return shaded ? "" : "no vertex colours, green below blue: " + counts;
    }
    }
    // Reached only by a value that is none of the enumerators; the cases above all return.
    return "";
}

// The texture of the models: the two halves of textureHalves above, green
// below, so that a picture shows which way up it lies too.
constexpr e2e::Rgb textureLowerColour{40, 200, 40};

// Paints over the lower half of the rows. For the 64 by 64 image of textureHalves, rows 32 to 63
// turn green, which leaves red at the upper left and blue at the upper right.
e2e::Image modelTexture()
{
    e2e::Image image = textureHalves();
    for (int y = image.height() / 2; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.set(x, y, textureLowerColour);
        }
    }
    return image;
}

ModelBox texturedBox()
{
    ModelBox box;
    // White, so that the material's colour does not tint the texture. It is also why the box shows
    // grey, not red, when its texture is missing.
    box.diffuse[0] = box.diffuse[1] = box.diffuse[2] = 1.0f;
    box.texture = "halves.png";
    return box;
}

ModelBox embeddedTextureBox()
{
    ModelBox box = texturedBox();
    // assimp's way to name the first texture held inside the scene. With embeddedPng filled as
    // well, exported() writes no image beside the model.
    box.texture = "*0";
    box.embeddedPng = pngFile(modelTexture());
    return box;
}

ModelBox vertexColouredBox()
{
    ModelBox box;
    box.vertexColours = true;
    return box;
}

using Write = std::function<void(e2e::TemporaryDirectory&)>;

// Returns a function that writes the model when a test calls it. The box and the names are
// captured by value, because the table's temporaries are gone long before the tests run.
Write exported(const ModelBox& box, const std::string& format, const std::string& file)
{
    return [box, format, file](e2e::TemporaryDirectory& folder) {
        // An image goes beside the model only when the box names one and does not carry it inside;
        // otherwise an embedded texture would leave a stray file called *0.
        if (!box.texture.empty() && box.embeddedPng.empty()) {
            writeImageFile(modelTexture(), folder.file(box.texture));
        }
        exportModel(*boxScene(box), format, folder.file(file));
    };
}

// For formats whose bytes the test makes itself. The contents are finished when the table is
// built, and only the writing waits. They do not tell whether they name a texture, so the caller
// says so with `textured`.
Write written(const std::string& file, const std::string& contents, bool textured)
{
    return [file, contents, textured](e2e::TemporaryDirectory& folder) {
        if (textured) {
            // Must be the name that texturedBox gives, since the model's bytes already refer to
            // it.
            writeImageFile(modelTexture(), folder.file("halves.png"));
        }
        folder.write(file, contents);
    };
}

// One model and what is expected of it in a saved picture, in the --info line and in the window.
// `file` has to be the name that `write` uses, as the viewer is started with it.
struct ModelPictureCase : e2e::NamedRow {
    std::string file;
    Write write;
    Shows shows;
    // What the viewer says on standard error, after its name and the file's.
    std::string said;
};

const ModelPictureCase modelPictureCases[] = {
    // STL, PLY and OFF have no materials: assimp's default is grey.
    {"stl_ascii", "model.stl", exported(ModelBox(), "stl", "model.stl"), Shows::grey, ""},
    {"stl_binary", "model.stl", exported(ModelBox(), "stlb", "model.stl"), Shows::grey, ""},
    {"off", "model.off", written("model.off", offBox(ModelBox()), false), Shows::grey, ""},
    {"ply_binary_vertex_colours", "model.ply", written("model.ply", binaryPlyBox(vertexColouredBox()), false),
     Shows::greenBelowBlue, ""},
    {"ply_ascii_vertex_colours", "model.ply", exported(vertexColouredBox(), "ply", "model.ply"), Shows::greenBelowBlue,
     ""},
    {"obj_material", "model.obj", exported(ModelBox(), "obj", "model.obj"), Shows::red, ""},
    {"gltf_base_colour", "model.gltf", exported(ModelBox(), "gltf2", "model.gltf"), Shows::red, ""},
    {"glb_base_colour", "model.glb", exported(ModelBox(), "glb2", "model.glb"), Shows::red, ""},
    {"threemf_colour", "model.3mf", written("model.3mf", threeMfBox(ModelBox()), false), Shows::red, ""},
    {"collada_material", "model.dae", exported(ModelBox(), "collada", "model.dae"), Shows::red, ""},
    {"threeds_material", "model.3ds", written("model.3ds", threeDsBox(ModelBox()), false), Shows::red, ""},
    {"obj_texture_beside_it", "model.obj", exported(texturedBox(), "obj", "model.obj"), Shows::textureHalves, ""},
    {"gltf_texture_beside_it", "model.gltf", exported(texturedBox(), "gltf2", "model.gltf"), Shows::textureHalves, ""},
    {"gltf_texture_inside", "model.gltf", exported(embeddedTextureBox(), "gltf2", "model.gltf"), Shows::textureHalves,
     ""},
    {"glb_texture_inside", "model.glb", exported(embeddedTextureBox(), "glb2", "model.glb"), Shows::textureHalves, ""},
    {"collada_texture_beside_it", "model.dae", exported(texturedBox(), "collada", "model.dae"), Shows::textureHalves,
     ""},
    {"threeds_texture_beside_it", "model.3ds", written("model.3ds", threeDsBox(texturedBox()), true),
     Shows::textureHalves, ""},
    // What is missing is left out, with one line.
    {"obj_without_its_mtl", "model.obj",
     [](e2e::TemporaryDirectory& folder) {
         exported(ModelBox(), "obj", "model.obj")(folder);
         // The export wrote the material file too. Taking it away afterwards leaves an OBJ that
         // still names it, and without its red the box falls back to grey.
         std::remove(folder.file("model.mtl").c_str());
     },
     Shows::grey, "the file model.mtl is not there; the model shows without it"},
    {"obj_without_its_texture", "model.obj",
     [](e2e::TemporaryDirectory& folder) {
         exported(texturedBox(), "obj", "model.obj")(folder);
         std::remove(folder.file("halves.png").c_str());
     },
     Shows::grey, "the texture halves.png is not there; the model shows without it"},
    // A FIFO would hold the reader for good.
    {"obj_whose_mtl_is_a_fifo", "model.obj",
     [](e2e::TemporaryDirectory& folder) {
         exported(ModelBox(), "obj", "model.obj")(folder);
         std::remove(folder.file("model.mtl").c_str());
         // The old file has to go first, as mkfifo fails on a name that exists. A failed ASSERT
         // leaves only this function, not the test that called it, but the test is still marked as
         // failed.
         ASSERT_EQ(mkfifo(folder.file("model.mtl").c_str(), 0600), 0);
     },
     Shows::grey, "the file model.mtl is not a regular file; the model shows without it"},
    {"gltf_whose_texture_is_a_fifo", "model.gltf",
     [](e2e::TemporaryDirectory& folder) {
         exported(texturedBox(), "gltf2", "model.gltf")(folder);
         std::remove(folder.file("halves.png").c_str());
         ASSERT_EQ(mkfifo(folder.file("halves.png").c_str(), 0600), 0);
     },
     Shows::grey, "the texture halves.png is not a regular file; the model shows without it"},
};

class SceneViewerModelPicture : public testing::TestWithParam<ModelPictureCase> {};

// Pictures are drawn under the reading's system call filter, as --info reads.
TEST_P(SceneViewerModelPicture, ShowsTheBoxAsItsFileSaysUnderTheFilter)
{
    const ModelPictureCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    row.write(folder);
    const ViewerEnd run = runViewerWithoutDisplay(folder, {"--output", "shot.png", row.file});
    EXPECT_EQ(run.status, 0) << run.standardError;
    // The whole of standard error is compared, so a second line or a library's own warning fails
    // the row. The status is 0 even when something was left out.
    EXPECT_EQ(run.standardError, row.said.empty() ? "" : viewerName + ": " + row.file + ": " + row.said + "\n");
    ASSERT_TRUE(e2e::fileExists(folder.file("shot.png")));
    const e2e::Image picture = e2e::Image::readPng(folder.file("shot.png"));
    const std::string problem = shownProblem(picture, row.shows);
    // The picture is saved only when the check fails, since gtest evaluates what is streamed into
    // an assertion only then.
    EXPECT_EQ(problem, "") << e2e::saveArtifact(picture, row.name);
}

TEST_P(SceneViewerModelPicture, IsCountedInOneLineUnderTheFilter)
{
    const ModelPictureCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    row.write(folder);
    const ViewerEnd run = runViewerWithoutDisplay(folder, {"--info", row.file});
    EXPECT_EQ(run.status, 0) << run.standardError;
    EXPECT_EQ(run.standardError, row.said.empty() ? "" : viewerName + ": " + row.file + ": " + row.said + "\n");
    // A row whose texture is missing expects grey and so counts 0 textures, as do the rows that
    // never had one.
    const std::string textures = row.shows == Shows::textureHalves && row.said.empty() ? "1 texture" : "0 textures";
    // The comparison starts after " nodes, ", which is 8 characters long, so the number of nodes
    // is left out and may differ between formats. The rest is the same for each row: 6 faces of 2
    // triangles make 12, and a box from 0 to 2 on each axis has size 2 and centre 1.
    EXPECT_EQ(run.standardOutput.substr(run.standardOutput.find(" nodes, ") + 8),
              "12 triangles, 0 lines, 0 points; size 2 x 2 x 2, centre (1, 1, 1); 0 cameras, 0 viewpoints; " + textures
                  + "\n")
        << run.standardOutput;
}

// The window's first frame is the picture's.
TEST_P(SceneViewerModelPicture, ShowsTheBoxAsItsFileSaysInTheWindow)
{
    const ModelPictureCase& row = GetParam();
    ViewerRun run({row.file}, row.file, row.write);
    EXPECT_EQ(shownProblem(run.firstPicture, row.shows), "") << e2e::saveArtifact(run.firstPicture, row.name);
    // The window run must say the same line as the runs without a display, and nothing when the
    // row has none.
    run.quitCleanly("Escape", row.said.empty() ? "" : viewerName + ": " + row.file + ": " + row.said + "\n");
}

// Each row goes through all three tests above, so a new row has to hold for the picture, the
// --info line and the window alike.
INSTANTIATE_TEST_SUITE_P(Table, SceneViewerModelPicture, testing::ValuesIn(modelPictureCases), e2e::RowName());

} // namespace

namespace {

// Away from the box, so that the menu's release does not land on it.
constexpr e2e::Point menuCorner{560, 30};

// A COLLADA model's two cameras are the Viewpoints of the window's menu,
// and its first view is the first camera's: the textured box seen straight
// on from its front, centred, where the texture's quarters meet.
TEST(SceneViewerModelWindow, TheFilesCamerasAreItsViewpoints)
{
    ModelBox box = texturedBox();
    // The box reaches from 0 to 2, so a camera at (1, 1, 8) that looks at (1, 1, 1) meets the
    // front face at (1, 1, 2), its middle. The order matters: the first camera gives the first
    // view and is entry 0 of the menu, the second is entry 1.
    box.cameras = {{"front", {1, 1, 8}, {1, 1, 1}}, {"corner", {6, 4, 5}, {1, 1, 1}}};
    ViewerRun run({"model.dae"}, "model.dae", exported(box, "collada", "model.dae"));
    const e2e::Image& front = run.firstPicture;
    const auto left = e2e::findBlobs(front, e2e::dominant(0, dominance));
    const auto right = e2e::findBlobs(front, e2e::dominant(2, dominance));
    ASSERT_FALSE(left.empty() || right.empty()) << e2e::saveArtifact(front, "front");
    // Its line of sight through the face's middle, where the halves meet.
    const int middle = front.width() / 2;
    // The left edge plus the width is where red ends, and blue has to begin at the same column.
    // Red also has to end at half the height, where green begins. Each may be off by 3 pixels.
    EXPECT_NEAR(left.front().bounds.x + left.front().bounds.width, middle, 3) << e2e::saveArtifact(front, "front");
    EXPECT_NEAR(right.front().bounds.x, middle, 3) << e2e::saveArtifact(front, "front");
    EXPECT_NEAR(left.front().bounds.y + left.front().bounds.height, front.height() / 2, 3)
        << e2e::saveArtifact(front, "front");

    run.chooseSubmenuEntry(menuCorner, viewpointsEntry, 1);
    const e2e::PictureWait corner = e2e::waitForChange(run.window, front);
    ASSERT_TRUE(corner) << e2e::saveArtifact(corner.image, "corner");
    const e2e::Image cornerView = run.still("corner");
    // From above, right and in front, the faces' halves are slanted: none
    // fills the rectangle around it as the front's straight on does.
    const auto filled = [](const e2e::Blob& blob) {
        // The share of its surrounding rectangle that a blob covers: 50 pixels in a rectangle of
        // 10 by 10 give 0.5. The cast avoids an integer division, which would give 0 for each blob
        // that does not fill its rectangle.
        return static_cast<double>(blob.pixelCount) / (blob.bounds.width * blob.bounds.height);
    };
    const auto slanted = e2e::findBlobs(cornerView, e2e::dominant(0, dominance));
    ASSERT_FALSE(slanted.empty()) << e2e::saveArtifact(cornerView, "corner");
    EXPECT_GT(filled(left.front()), 0.95) << e2e::saveArtifact(front, "front");
    EXPECT_LT(filled(slanted.front()), 0.8) << e2e::saveArtifact(cornerView, "corner");

    run.chooseSubmenuEntry(menuCorner, viewpointsEntry, 0);
    // Waits for the first view to return, with fewer than 50 differing pixels allowed rather than
    // an exact match.
    const e2e::PictureWait back = e2e::waitForPicture(
        run.window, [&](const e2e::Image& p) { return e2e::countDifferentPixels(p, front, 8) < 50; });
    EXPECT_TRUE(back) << e2e::saveArtifact(back.image, "front_again");
    run.quitCleanly();
}

// A model, a save of one file that it refers to, and the pictures before and after. The model's
// own file stays untouched, so the change can be noticed only through the named file.
struct ModelSaveCase : e2e::NamedRow {
    std::string file;
    Write write;
    // Saves a file that the model names, as an editor would.
    std::function<void(e2e::TemporaryDirectory&)> save;
    Shows before;
    Shows after;
};

// As many vertices and faces as the default box, half as wide.
ModelBox narrowBox()
{
    ModelBox box;
    // Half of the default 2. With the counts unchanged, the buffer keeps its layout and the
    // existing glTF file can still read it.
    box.size[0] = 1.0f;
    return box;
}

const ModelSaveCase modelSaveCases[] = {
    {"obj_mtl", "model.obj", exported(ModelBox(), "obj", "model.obj"),
     [](e2e::TemporaryDirectory& folder) {
         // The material keeps the name that the OBJ uses, so the box picks up the new blue. The
         // specular colour is black to keep highlights out of the colour count.
         folder.write("model.mtl", "newmtl box_material\nKd 0.1 0.1 0.9\nKs 0 0 0\n");
     },
     Shows::red, Shows::blue},
    {"obj_texture", "model.obj", exported(texturedBox(), "obj", "model.obj"),
     [](e2e::TemporaryDirectory& folder) {
         // Blue all over and of another size than the first texture, so the whole face has to turn
         // blue.
         writeImageFile(e2e::Image(8, 8, {20, 40, 230}), folder.file("halves.png"));
     },
     Shows::textureHalves, Shows::blue},
    {"gltf_buffer", "model.gltf", exported(ModelBox(), "gltf2", "model.gltf"),
     [](e2e::TemporaryDirectory& folder) {
         // The same layout, other numbers: only the buffer changes.
         exportModel(*boxScene(narrowBox()), "gltf2", folder.file("other.gltf"));
         // Exporting under another name leaves model.gltf alone and yields other.bin, whose bytes
         // then replace the buffer that model.gltf names.
         folder.write("model.bin", e2e::readFile(folder.file("other.bin")));
     },
     Shows::red, Shows::red},
};

class SceneViewerModelWatch : public testing::TestWithParam<ModelSaveCase> {};

TEST_P(SceneViewerModelWatch, ASaveOfAFileTheModelNamesIsShown)
{
    const ModelSaveCase& row = GetParam();
    ViewerRun run({"--watch", row.file}, row.file, row.write);
    ASSERT_EQ(shownProblem(run.firstPicture, row.before), "") << e2e::saveArtifact(run.firstPicture, "before");
    row.save(run.directory);
    // More than 1000 pixels have to change. For the glTF buffer this wait is the real check, as
    // the box is red both before and after and only its width differs.
    const e2e::PictureWait saved = e2e::waitForPicture(
        run.window, [&](const e2e::Image& p) { return e2e::countDifferentPixels(p, run.firstPicture, 8) > 1000; });
    ASSERT_TRUE(saved) << e2e::saveArtifact(saved.image, "saved");
    const e2e::Image after = run.still("saved");
    EXPECT_EQ(shownProblem(after, row.after), "") << e2e::saveArtifact(after, "saved");
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerModelWatch, testing::ValuesIn(modelSaveCases), e2e::RowName());

} // namespace

namespace {

// A model that must be refused. `reason` is the rest of the line on standard error, after the
// program's name and the file's.
struct BrokenModelRunCase : e2e::NamedRow {
    std::string file;
    Write write;
    std::string reason;
};

// assimp's exporter's bytes of the box as `file`, changed by `change`.
Write exportedAndChanged(const std::string& format, const std::string& file,
                         std::function<std::string(const std::string&)> change)
{
    // The export is read back and written over under the same name. Files that the export put
    // beside it, such as a glTF buffer, stay as they were.
    return [format, file, change](e2e::TemporaryDirectory& folder) {
        exportModel(*boxScene(ModelBox()), format, folder.file(file));
        folder.write(file, change(e2e::readFile(folder.file(file))));
    };
}

// The window's test further down takes row 0 for its truncated GLB, so that row has to stay first.
const BrokenModelRunCase brokenModelRunCases[] = {
    {"glb_truncated", "model.glb",
     exportedAndChanged("glb2", "model.glb", [](const std::string& bytes) { return bytes.substr(0, 400); }),
     "cannot be read: No suitable reader found for the file format of file \"model.glb\"."},
    {"gltf_node_containing_itself", "model.gltf",
     exportedAndChanged(
         "gltf2", "model.gltf",
         [](const std::string& json) { return replacedOnce(json, "\"mesh\": 0", "\"mesh\": 0, \"children\": [0]"); }),
     "cannot be read: GLTF: Object at index 0 in array \"nodes\" has recursive reference to itself"},
    {"collada_node_instancing_itself", "model.dae",
     exportedAndChanged("collada", "model.dae",
                        [](const std::string& xml) {
                            // The node box now instances itself, so following the instances has no
                            // end. The row expects the reader's crash to reach the user as one
                            // line and status 1, like any other refusal.
                            return replacedOnce(xml, "<instance_geometry url=\"#box_mesh\">",
                                                "<instance_node url=\"#box\"/><instance_geometry url=\"#box_mesh\">");
                        }),
     "cannot be shown: reading it crashed the scene reader (segmentation fault)"},
    {"a_kind_the_viewer_does_not_read", "model.fbx", written("model.fbx", "Kaydara FBX Binary\n", false),
     "is not a kind of file the viewer reads (Inventor, VRML, STL, OBJ, PLY, glTF, 3MF, COLLADA, 3DS or OFF)"},
};

class SceneViewerBrokenModel : public testing::TestWithParam<BrokenModelRunCase> {};

TEST_P(SceneViewerBrokenModel, EndsWithOneLineAndStatus1)
{
    const BrokenModelRunCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    row.write(folder);
    // Both ways of running share one folder, and the check after the loop makes sure that the
    // refused --output run left no picture behind.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--info", row.file}, std::vector<std::string>{"--output", "shot.png", row.file}}) {
        const ViewerEnd run = runViewerWithoutDisplay(folder, arguments);
        EXPECT_EQ(run.status, 1) << arguments[0];
        EXPECT_EQ(run.standardOutput, "") << arguments[0];
        EXPECT_EQ(run.standardError, viewerName + ": " + row.file + ": " + row.reason + "\n") << arguments[0];
    }
    EXPECT_FALSE(e2e::fileExists(folder.file("shot.png")));
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerBrokenModel, testing::ValuesIn(brokenModelRunCases), e2e::RowName());

// In the window too: the line, and no window.
TEST(SceneViewerBrokenModelWindow, ATruncatedGlbEndsWithOneLineBeforeAnyWindow)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    brokenModelRunCases[0].write(folder);
    // The order counts: the display has to exist before it can be watched, and the watch has to
    // run before the viewer starts, or an early window would go uncounted.
    e2e::WindowCreationWatch windows(display.name());
    e2e::ProgramOptions options = e2e::optionsIn(folder, {"model.glb"});
    options.display = display.name();
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, options);
    // An ASSERT, because the status and the window count below mean something only once the viewer
    // has ended.
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(60000)));
    EXPECT_EQ(viewer.exitStatus(), 1);
    EXPECT_EQ(viewer.standardError(), viewerName + ": model.glb: " + brokenModelRunCases[0].reason + "\n");
    EXPECT_EQ(windows.createdWindows(), 0);
}

} // namespace
