// The look of the viewer's window and pictures: the background behind the
// scene, lines that lie on faces, VRML Shapes without a Material, and the
// window's antialiasing. Each look is checked in the window's first frame,
// on a display of its own, and in a picture drawn without one.

#include "ViewerRun.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Two cubes turned to show three faces each: black on the left, white on the
// right.
std::string blackAndWhiteParts()
{
    std::string scene = "#Inventor V2.1 ascii\n";
    for (const char* part : {"-1.3 0 0 } Material { diffuseColor 0 0 0", "1.3 0 0 } Material { diffuseColor 1 1 1"}) {
        scene += std::string("Separator { Transform { rotation 1 1 0 0.6 translation ") + part + " } Cube {} }\n";
    }
    return scene;
}

// A red box before a blue sky.
std::string boxBeforeASky()
{
    return "#VRML V2.0 utf8\nBackground { skyColor [0 0 1] }\n"
           "Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } } geometry Box {} }\n";
}

// A red circle of line segments laid on a white square, tilted away from the
// view, the lines listed before the face: as an exporter writes the edges of
// a face.
std::string circleBeforeItsFace()
{
    constexpr int segments = 64;
    std::ostringstream points;
    std::ostringstream indices;
    for (int i = 0; i < segments; ++i) {
        const double angle = 2.0 * M_PI * i / segments;
        points << 0.8 * std::cos(angle) << ' ' << 0.8 * std::sin(angle) << " 0,\n";
        indices << i << ' ';
    }
    return "#Inventor V2.1 ascii\nSeparator { Transform { rotation 1 0 0 -0.9 }\n"
           "Separator { BaseColor { rgb 1 0 0 } Coordinate3 { point ["
        + points.str()
        + "] }\n"
          "IndexedLineSet { coordIndex ["
        + indices.str()
        + "0 -1] } }\n"
          "Material { diffuseColor 1 1 1 } Coordinate3 { point [-1 -1 0, 1 -1 0, 1 1 0, -1 1 0] }\n"
          "FaceSet { numVertices 4 } }\n";
}

// Turned boxes side by side: on the left one whose Appearance has no
// Material, in the middle one with a red Material, on the right a square with
// a blue Color node and no Material.
std::string shapesWithAndWithoutMaterial()
{
    const std::string turned = "Transform { rotation 1 1 0 0.6 translation ";
    return "#VRML V2.0 utf8\n" + turned + "-3.5 0 0 children Shape { appearance Appearance {} geometry Box {} } }\n"
        + turned
        + "0 0 0 children Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } } "
          "geometry Box {} } }\n"
          "Transform { translation 3.5 0 0 children Shape { appearance Appearance {} geometry IndexedFaceSet {\n"
          "coord Coordinate { point [-1 -1 0, 1 -1 0, 1 1 0, -1 1 0] } coordIndex [0 1 2 3 -1]\n"
          "color Color { color [0 0 1] } colorPerVertex FALSE } } }\n";
}

bool darkerThan(e2e::Rgb c, int most)
{
    return std::max({c.r, c.g, c.b}) < most;
}

bool brighterThan(e2e::Rgb c, int least)
{
    return std::min({c.r, c.g, c.b}) > least;
}

// A colour that fills the corners: the background.
void expectBackground(const e2e::Image& picture, e2e::Rgb colour)
{
    // 2: llvmpipe rounds a cleared colour either way.
    const auto background = e2e::near(colour, 2);
    for (const e2e::Point corner : {e2e::Point{0, 0}, {picture.width() - 1, picture.height() - 1}}) {
        EXPECT_TRUE(background(picture.at(corner))) << corner << ": " << picture.at(corner);
    }
}

// Both parts stand out: the black one's pixels are far darker than the
// background and the white one's far brighter.
void expectBothParts(const e2e::Image& picture)
{
    const auto black = [](e2e::Rgb c) { return darkerThan(c, 20); };
    const auto white = [](e2e::Rgb c) { return brighterThan(c, 100); };
    EXPECT_GT(e2e::findBlobs(picture, black, e2e::Rect{0, 0, picture.width() / 2, picture.height()}).front().pixelCount,
              5000);
    EXPECT_GT(
        e2e::countPixels(picture, white, e2e::Rect{picture.width() / 2, 0, picture.width() / 2, picture.height()}),
        5000);
}

// The red box before the sky is drawn, whatever the background.
void expectTheBox(const e2e::Image& picture)
{
    EXPECT_GT(e2e::countPixels(picture, [](e2e::Rgb c) { return c.r > 100 && c.g < 30 && c.b < 30; }), 5000);
}

struct LookCase : e2e::NamedRow {
    std::function<std::string()> scene;
    std::string fileName;
    std::vector<std::string> options;
    std::function<void(const e2e::Image&)> check;
};

const LookCase lookCases[] = {
    {"default_background_shows_black_and_white_parts",
     blackAndWhiteParts,
     "parts.iv",
     {},
     [](const e2e::Image& picture) {
         expectBackground(picture, viewerBackground);
         expectBothParts(picture);
     }},
    {"background_by_name",
     blackAndWhiteParts,
     "parts.iv",
     {"--background", "White"},
     [](const e2e::Image& picture) {
         expectBackground(picture, {255, 255, 255});
     }},
    {"background_in_hexadecimal",
     blackAndWhiteParts,
     "parts.iv",
     {"--background", "#2040aF"},
     [](const e2e::Image& picture) {
         expectBackground(picture, {32, 64, 175});
     }},
    {"the_files_background_wins_by_default",
     boxBeforeASky,
     "sky.wrl",
     {},
     [](const e2e::Image& picture) {
         expectBackground(picture, {0, 0, 255});
         expectTheBox(picture);
     }},
    {"the_option_wins_over_the_files_background",
     boxBeforeASky,
     "sky.wrl",
     {"--background", "#ff8000"},
     [](const e2e::Image& picture) {
         expectBackground(picture, {255, 128, 0});
         expectTheBox(picture);
     }},
    // Without antialiasing, which would blend the line into the face.
    {"lines_listed_before_their_face_are_drawn_over_it",
     circleBeforeItsFace,
     "circle.iv",
     {"--antialias", "0"},
     [](const e2e::Image& picture) {
         const auto red = [](e2e::Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; };
         // One closed ring, not dots: the face loses wherever they meet.
         const std::vector<e2e::Blob> rings = e2e::findBlobs(picture, red);
         ASSERT_FALSE(rings.empty());
         EXPECT_EQ(rings.size(), 1U) << rings.front();
         EXPECT_GT(rings.front().pixelCount, 600);
     }},
    {"a_shape_without_a_material_is_unlit_white",
     shapesWithAndWithoutMaterial,
     "shapes.wrl",
     {"--antialias", "0"},
     [](const e2e::Image& picture) {
         const auto white = e2e::near({255, 255, 255}, 0);
         const auto background = e2e::near(viewerBackground, 2);
         const std::vector<e2e::Blob> whites = e2e::findBlobs(picture, white);
         ASSERT_FALSE(whites.empty());
         EXPECT_GT(whites.front().pixelCount, 3000);
         // Every face alike: nothing but white and the background around it.
         EXPECT_EQ(e2e::countPixels(
                       picture, [&](e2e::Rgb c) { return !white(c) && !background(c); }, whites.front().bounds),
                   0);
         // Lit as before: its faces differ in brightness.
         const auto red = [](e2e::Rgb c) { return c.g < 10 && c.b < 10 && c.r > 20; };
         const std::vector<e2e::Blob> reds = e2e::findBlobs(picture, red);
         ASSERT_FALSE(reds.empty());
         EXPECT_GT(e2e::countPixels(
                       picture, [&](e2e::Rgb c) { return red(c) && c.r > 200; }, reds.front().bounds),
                   1000);
         EXPECT_GT(e2e::countPixels(
                       picture, [&](e2e::Rgb c) { return red(c) && c.r < 160; }, reds.front().bounds),
                   1000);
         // Its own colour, unlit.
         EXPECT_GT(e2e::countPixels(picture, e2e::near({0, 0, 255}, 0)), 3000);
     }},
};

enum class Where { window, picture };

using LookAndPlace = std::tuple<LookCase, Where>;

class SceneViewerLook : public testing::TestWithParam<LookAndPlace> {};

TEST_P(SceneViewerLook, ShowsInTheWindowAndInPictures)
{
    const LookCase& row = std::get<0>(GetParam());
    const auto prepare = [&row](e2e::TemporaryDirectory& directory) { directory.write(row.fileName, row.scene()); };
    std::vector<std::string> arguments = row.options;
    if (std::get<1>(GetParam()) == Where::window) {
        arguments.push_back(row.fileName);
        ViewerRun run(arguments, row.fileName, prepare);
        e2e::PicturesOnFailure pictures;
        pictures.keep("window", run.firstPicture);
        row.check(run.firstPicture);
        run.quitCleanly();
        return;
    }
    e2e::TemporaryDirectory directory;
    prepare(directory);
    arguments.insert(arguments.end(), {"--output", "look.png", row.fileName});
    e2e::ProgramOptions options = e2e::optionsIn(directory, arguments);
    options.unsetEnvironment = {"DISPLAY"};
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, options);
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(60000)));
    ASSERT_EQ(viewer.exitStatus(), 0) << viewer.describeEnd();
    const e2e::Image picture = e2e::Image::readPng(directory.file("look.png"));
    e2e::PicturesOnFailure pictures;
    pictures.keep("picture", picture);
    row.check(picture);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerLook,
                         testing::Combine(testing::ValuesIn(lookCases), testing::Values(Where::window, Where::picture)),
                         [](const testing::TestParamInfo<LookAndPlace>& info) {
                             return std::get<0>(info.param).name
                                 + (std::get<1>(info.param) == Where::window ? "_in_the_window" : "_in_a_picture");
                         });

// A red square turned a little, unlit, on black: without antialiasing every
// pixel is one or the other.
std::string tiltedSquare()
{
    return "#Inventor V2.1 ascii\nSeparator { LightModel { model BASE_COLOR }\n"
           "BaseColor { rgb 1 0 0 } Rotation { rotation 0 0 1 0.3 } Cube { depth 0.01 } }\n";
}

// Neither black nor the square's red, nor near them.
int blendedPixels(const e2e::Image& picture)
{
    return e2e::countPixels(picture, [](e2e::Rgb c) { return c.g < 24 && c.b < 24 && c.r > 48 && c.r < 208; });
}

// The square's edges cross some 1300 rows and columns of the window; with
// four samples a pixel most of those pixels blend (about 690 on llvmpipe).
constexpr int fewestBlended = 400;

// Away from the square, so that the menu's release does not land on it.
constexpr e2e::Point menuCorner{560, 30};

struct WindowSamplesCase : e2e::NamedRow {
    std::vector<std::string> options;
    bool smooth;
};

// Each window has the samples, also one that starts without antialiasing.
const WindowSamplesCase windowSamplesCases[] = {
    // Off: a frame costs some 30 % more with it on (bench_viewer).
    {"by_default", {}, false},
    {"off", {"--antialias", "0"}, false},
    {"two_samples", {"--antialias", "2"}, true},
    // The display offers 4 at most: more gives those.
    {"more_than_the_display_offers", {"--antialias", "64"}, true},
};

class SceneViewerWindowSamples : public testing::TestWithParam<WindowSamplesCase> {};

TEST_P(SceneViewerWindowSamples, SmoothTheEdgesOrLeaveThemHardAndTheMenuTurnsThatAboutAndBack)
{
    const WindowSamplesCase& row = GetParam();
    std::vector<std::string> arguments = row.options;
    arguments.insert(arguments.end(), {"--background", "black", "square.iv"});
    ViewerRun run(arguments, "square.iv",
                  [](e2e::TemporaryDirectory& directory) { directory.write("square.iv", tiltedSquare()); });
    e2e::PicturesOnFailure pictures;
    const auto expectSmooth = [&pictures](const e2e::Image& picture, const std::string& name, bool smooth) {
        pictures.keep(name, picture);
        if (smooth) {
            EXPECT_GT(blendedPixels(picture), fewestBlended) << name;
        } else {
            EXPECT_EQ(blendedPixels(picture), 0) << name;
        }
    };
    expectSmooth(run.firstPicture, "first", row.smooth);
    run.chooseMenuEntry(menuCorner, antialiasEntry);
    expectSmooth(run.still("turned"), "turned", !row.smooth);
    run.chooseMenuEntry(menuCorner, antialiasEntry);
    expectSmooth(run.still("back"), "back", row.smooth);
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerWindowSamples, testing::ValuesIn(windowSamplesCases), e2e::RowName());

} // namespace
