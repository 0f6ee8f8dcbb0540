// The options that place the first view (--up, --azimuth, --elevation,
// --viewpoint, --fit) and what shows with the scene (--grid, --axes), in
// pictures drawn with --output and in the window, driven with real X input;
// the pictures are read for the parts of the generated models.

#include "FacesPicture.h"
#include "ViewModels.h"
#include "ViewerRun.h"
#include "ViewpointModels.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string viewerName = std::filesystem::path(SCENE_VIEWER_PROGRAM).filename().string();

// The picture of `scene` (written into the folder as `name`) with `options`,
// or an empty picture after a failure.
e2e::Image pictureOf(e2e::TemporaryDirectory& folder, const std::string& name, const std::string& scene,
                     const std::vector<std::string>& options, const std::string& size = "400x300")
{
    folder.write(name, scene);
    std::vector<std::string> arguments = {"--output", "shot.png", "--force", "--size", size};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(name);
    const ViewerEnd run = runViewerWithoutDisplay(folder, arguments);
    EXPECT_EQ(run.status, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    if (run.status != 0) {
        return e2e::Image();
    }
    return e2e::Image::readPng(folder.file("shot.png"));
}

// The part's three colours as the picture shows them.
struct PartPicture {
    std::optional<e2e::Blob> column;
    std::optional<e2e::Blob> base;
    std::optional<e2e::Blob> marker;
};

PartPicture partsOf(const e2e::Image& picture)
{
    return {largestBlob(picture, Hue::red), largestBlob(picture, Hue::blue), largestBlob(picture, Hue::green)};
}

// How the part's column shows: its long axis up or down the picture (the
// base below or above it), end on, or not at all.
enum class Column { standing, hanging, endOn, hidden };
// Where the marker on the base's +x side shows: right of the column, in
// front of it (the camera on the +x side), or not at all.
enum class Marker { right, facing, hidden };

struct StandCase : e2e::NamedRow {
    std::vector<std::string> options;
    Column column;
    Marker marker;
};

const StandCase standCases[] = {
    // Seen as a file with y up is: from the top.
    {"as_y_up", {}, Column::endOn, Marker::right},
    {"up_z", {"--up", "+Z"}, Column::standing, Marker::right},
    {"up_z_lower_case_without_sign", {"--up", "z"}, Column::standing, Marker::right},
    // Seen from +y, x still to the right.
    {"up_minus_z", {"--up", "-Z"}, Column::hanging, Marker::right},
    {"up_z_azimuth_90", {"--up", "+Z", "--azimuth", "90"}, Column::standing, Marker::facing},
    {"up_z_azimuth_minus_90", {"--up", "+Z", "--azimuth", "-90"}, Column::standing, Marker::hidden},
    {"up_z_elevation_90", {"--up", "+Z", "--elevation", "90"}, Column::endOn, Marker::right},
    // From below, the base hides the column.
    {"up_z_elevation_minus_90", {"--up", "+Z", "--elevation", "-90"}, Column::hidden, Marker::right},
};

class SceneViewerUpAxis : public testing::TestWithParam<StandCase> {};

TEST_P(SceneViewerUpAxis, StandsThePartOnTheAxisAndTurnsTheViewByTheAngles)
{
    const StandCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    const e2e::Image picture = pictureOf(folder, "part.iv", zUpPartScene(), row.options);
    ASSERT_GT(picture.width(), 0);
    e2e::PicturesOnFailure pictures;
    pictures.keep("output", picture);
    const PartPicture parts = partsOf(picture);
    ASSERT_TRUE(parts.base);
    if (row.column == Column::hidden) {
        EXPECT_FALSE(parts.column);
    } else {
        ASSERT_TRUE(parts.column);
        const e2e::Rect& column = parts.column->bounds;
        if (row.column == Column::endOn) {
            EXPECT_NEAR(static_cast<double>(column.width) / column.height, 1.0, 0.25) << *parts.column;
        } else {
            EXPECT_GT(column.height, 3 * column.width) << *parts.column;
            EXPECT_EQ(parts.column->centroidY < parts.base->centroidY, row.column == Column::standing)
                << *parts.column << " " << *parts.base;
        }
    }
    if (row.marker == Marker::hidden) {
        EXPECT_FALSE(parts.marker);
        return;
    }
    ASSERT_TRUE(parts.marker);
    const e2e::Blob& across = parts.column ? *parts.column : *parts.base;
    if (row.marker == Marker::right) {
        EXPECT_GT(parts.marker->centroidX, across.centroidX + across.bounds.width / 2.0) << *parts.marker;
    } else {
        EXPECT_NEAR(parts.marker->centroidX, across.centroidX, across.bounds.width / 2.0) << *parts.marker;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerUpAxis, testing::ValuesIn(standCases), e2e::RowName());

// The outline of what is not background.
std::optional<e2e::Blob> outline(const e2e::Image& picture)
{
    const auto blobs = e2e::findBlobs(picture, e2e::isNot(e2e::near(viewerBackground, 12)));
    if (blobs.empty()) {
        return std::nullopt;
    }
    return blobs.front();
}

// The picture's limiting side is filled to nine tenths, the other side
// centred. 3 pixels: the rasteriser's edges, and the picture's middle
// between two pixels.
void expectTightFit(const e2e::Image& picture, const std::string& name)
{
    const std::optional<e2e::Blob> seen = outline(picture);
    ASSERT_TRUE(seen) << e2e::saveArtifact(picture, name);
    const e2e::Rect& box = seen->bounds;
    const double filled = std::max(static_cast<double>(box.width) / picture.width(),
                                   static_cast<double>(box.height) / picture.height());
    const double limiting = box.width * picture.height() > box.height * picture.width() ? picture.width()
                                                                                        : picture.height();
    EXPECT_NEAR(filled * limiting, 0.9 * limiting, 3.0) << *seen << "; " << e2e::saveArtifact(picture, name);
    EXPECT_NEAR(box.x + box.width / 2.0, picture.width() / 2.0, 3.0)
        << *seen << "; " << e2e::saveArtifact(picture, name);
    EXPECT_NEAR(box.y + box.height / 2.0, picture.height() / 2.0, 3.0)
        << *seen << "; " << e2e::saveArtifact(picture, name);
}

struct FitCase : e2e::NamedRow {
    double width;
    double height;
    double depth;
    std::string size;
    std::vector<std::string> options;
};

const FitCase fitCases[] = {
    {"wide_box", 4.0, 1.0, 0.01, "800x600", {}},
    {"tall_box", 1.0, 4.0, 0.01, "800x600", {}},
    {"wide_box_in_a_tall_picture", 4.0, 1.0, 0.01, "300x600", {}},
    {"tall_box_in_a_wide_picture", 1.0, 4.0, 0.01, "600x300", {}},
    // Seen from above a corner, the near corners spread wider than the far.
    {"cube_from_a_corner", 1.0, 1.0, 1.0, "640x480", {"--azimuth", "40", "--elevation", "30"}},
    {"millimetres_far_out", 3000.0, 900.0, 400.0, "640x480", {"--azimuth", "20"}},
};

class SceneViewerTightFit : public testing::TestWithParam<FitCase> {};

TEST_P(SceneViewerTightFit, FillsNineTenthsOfTheLimitingSide)
{
    const FitCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    std::vector<std::string> options = {"--antialias", "0"};
    options.insert(options.end(), row.options.begin(), row.options.end());
    const e2e::Image picture = pictureOf(folder, "box.iv", plainBoxScene(row.width, row.height, row.depth), options,
                                         row.size);
    ASSERT_GT(picture.width(), 0);
    expectTightFit(picture, "output");
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerTightFit, testing::ValuesIn(fitCases), e2e::RowName());

// Which boxes of a Viewpoint model a picture shows.
struct Shown {
    bool marker;
    bool blueBox;
};

Shown shown(const e2e::Image& picture)
{
    return {largestBlob(picture, Hue::red).has_value(), largestBlob(picture, Hue::blue).has_value()};
}

struct ViewpointCase : e2e::NamedRow {
    std::string choice;
    Shown expected;
};

// severalViewpoints: "Front" sees both, the second (no description) the
// marker alone, "Right side" the blue box alone.
const ViewpointCase viewpointCases[] = {
    {"by_description", "Right side", {false, true}},
    {"first_by_description", "Front", {true, true}},
    {"by_number", "2", {true, false}},
    {"last_by_number", "3", {false, true}},
};

class SceneViewerViewpointOption : public testing::TestWithParam<ViewpointCase> {};

TEST_P(SceneViewerViewpointOption, StartsFromTheViewpointChosen)
{
    const ViewpointCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    const ViewpointModel model = severalViewpoints();
    const e2e::Image picture = pictureOf(folder, "several.wrl", model.text, {"--viewpoint", row.choice});
    ASSERT_GT(picture.width(), 0);
    const Shown seen = shown(picture);
    EXPECT_EQ(seen.marker, row.expected.marker) << e2e::saveArtifact(picture, "output");
    EXPECT_EQ(seen.blueBox, row.expected.blueBox) << e2e::saveArtifact(picture, "output");
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerViewpointOption, testing::ValuesIn(viewpointCases), e2e::RowName());

struct RefusedCase : e2e::NamedRow {
    std::vector<std::string> arguments;
    int status;
    // The first line on standard error; a usage error's usage text follows.
    std::string line;
};

const RefusedCase refusedCases[] = {
    {"viewpoint_not_in_the_file",
     {"--viewpoint", "Top", "several.wrl"},
     1,
     "several.wrl: has no Viewpoint \"Top\"; its Viewpoints: \"Front\", \"Viewpoint 2\", \"Right side\""},
    {"viewpoint_past_the_last",
     {"--viewpoint", "4", "--output", "shot.png", "several.wrl"},
     1,
     "several.wrl: has no Viewpoint \"4\"; its Viewpoints: \"Front\", \"Viewpoint 2\", \"Right side\""},
    {"no_such_axis", {"--up", "W", "several.wrl"}, 2, "--up takes +X, -X, +Y, -Y, +Z or -Z, not W"},
    {"elevation_past_the_axis",
     {"--elevation", "91", "--output", "shot.png", "several.wrl"},
     2,
     "--elevation takes degrees from -90 to 90, not 91"},
    {"azimuth_not_a_number",
     {"--azimuth", "east", "several.wrl"},
     2,
     "--azimuth takes degrees from -360 to 360, not east"},
};

class SceneViewerViewOptionRefused : public testing::TestWithParam<RefusedCase> {};

// Refused before any window or picture, without a display.
TEST_P(SceneViewerViewOptionRefused, WithOneLineAndNoPicture)
{
    const RefusedCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    folder.write("several.wrl", severalViewpoints().text);
    const ViewerEnd run = runViewerWithoutDisplay(folder, row.arguments);
    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(run.standardError.substr(0, run.standardError.find('\n') + 1), viewerName + ": " + row.line + "\n");
    if (row.status == 1) {
        EXPECT_EQ(e2e::countLines(run.standardError, viewerName + ": " + row.line), 1) << run.standardError;
        EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << run.standardError;
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{"several.wrl"});
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerViewOptionRefused, testing::ValuesIn(refusedCases), e2e::RowName());

struct EmptyViewCase : e2e::NamedRow {
    std::string file;
    std::string text;
};

// An Inventor camera of the file's own, on the marker's side of the scene,
// turned away from both boxes.
const std::string cameraLookingAway = "#Inventor V2.1 ascii\n\nSeparator {\n"
                                      "  PerspectiveCamera { position 0 0 10 orientation 0 1 0 3.14159 }\n"
                                      "  Material { diffuseColor 1 0 0 } Cube { }\n"
                                      "  Translation { translation 0 0 3 } Material { diffuseColor 0 0 1 } Cube { }\n"
                                      "}\n";

const EmptyViewCase emptyViewCases[] = {
    {"viewpoint", "away.wrl", viewpointLookingAway().text},
    {"own_camera", "away.iv", cameraLookingAway},
};

class SceneViewerEmptyView : public testing::TestWithParam<EmptyViewCase> {};

// The picture is written as asked, and one line says that it shows nothing;
// --fit shows all.
TEST_P(SceneViewerEmptyView, ThePictureSaysSoAndFitShowsAll)
{
    const EmptyViewCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    folder.write(row.file, row.text);
    const ViewerEnd away = runViewerWithoutDisplay(folder, {"--output", "away.png", row.file});
    EXPECT_EQ(away.status, 0);
    EXPECT_EQ(away.standardError,
              viewerName + ": " + row.file + ": the first view shows none of the scene; --fit shows all of it\n");
    const e2e::Image nothing = e2e::Image::readPng(folder.file("away.png"));
    EXPECT_FALSE(shown(nothing).marker || shown(nothing).blueBox) << e2e::saveArtifact(nothing, "away");

    // The blue box stands in front of the marker, seen from the front.
    const ViewerEnd fitted = runViewerWithoutDisplay(folder, {"--output", "fitted.png", "--fit", row.file});
    EXPECT_EQ(fitted.status, 0);
    EXPECT_EQ(fitted.standardError, "");
    const e2e::Image all = e2e::Image::readPng(folder.file("fitted.png"));
    EXPECT_TRUE(shown(all).blueBox) << e2e::saveArtifact(all, "fitted");
    expectTightFit(all, "fitted");
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerEmptyView, testing::ValuesIn(emptyViewCases), e2e::RowName());

// Grey, as the grid's lines are drawn; no face of the part is.
bool gridGrey(e2e::Rgb colour)
{
    return e2e::colourDistance(colour, {140, 140, 140}) < 40;
}

// The triad's square in the lower left corner of a picture of 400x300: a
// sixth of the smaller side, at least 48 pixels.
const e2e::Rect triadCorner{0, 300 - 50, 50, 50};

struct AidsCase : e2e::NamedRow {
    std::vector<std::string> options;
    bool grid;
    bool axes;
};

const AidsCase aidsCases[] = {
    {"neither", {}, false, false},
    {"grid", {"--grid"}, true, false},
    {"axes", {"--axes"}, false, true},
    {"both", {"--axes", "--grid"}, true, true},
};

class SceneViewerGridAndAxes : public testing::TestWithParam<AidsCase> {};

TEST_P(SceneViewerGridAndAxes, TheGridLiesUnderThePartAndTheTriadInTheCorner)
{
    const AidsCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    std::vector<std::string> options = {"--up", "+Z", "--azimuth", "30", "--elevation", "30"};
    options.insert(options.end(), row.options.begin(), row.options.end());
    const e2e::Image picture = pictureOf(folder, "part.iv", zUpPartScene(), options);
    ASSERT_GT(picture.width(), 0);
    e2e::PicturesOnFailure pictures;
    pictures.keep("output", picture);
    const PartPicture parts = partsOf(picture);
    ASSERT_TRUE(parts.column && parts.base);

    // The grid at the foot: around the base, below the column's middle
    // wherever it shows.
    const int grey = e2e::countPixels(picture, gridGrey);
    const int column = parts.column->bounds.y + parts.column->bounds.height / 2;
    if (row.grid) {
        EXPECT_GT(grey, 300);
        EXPECT_EQ(e2e::countPixels(picture, gridGrey, {0, 0, picture.width(), column}), 0);
        const e2e::Rect& base = parts.base->bounds;
        EXPECT_GT(e2e::countPixels(picture, gridGrey, {0, 0, base.x, picture.height()}), 20) << "left of the base";
        EXPECT_GT(e2e::countPixels(picture, gridGrey,
                                   {base.x + base.width, 0, picture.width() - base.x - base.width, picture.height()}),
                  20)
            << "right of the base";
    } else {
        EXPECT_EQ(grey, 0);
    }

    const int triadPixels = e2e::countPixels(picture, e2e::isNot(e2e::near(viewerBackground, 12)), triadCorner);
    if (!row.axes) {
        EXPECT_EQ(triadPixels, 0);
        return;
    }
    // Seen from the right of the front and above: z up, x to the right and
    // down, y to the right and up.
    const double middleX = triadCorner.x + triadCorner.width / 2.0;
    const double middleY = triadCorner.y + triadCorner.height / 2.0;
    const auto axis = [&](Hue colour) {
        const auto blobs = e2e::findBlobs(picture, hue(colour), e2e::Connectivity::Eight, 10);
        for (const e2e::Blob& blob : blobs) {
            if (blob.bounds.x + blob.bounds.width <= triadCorner.x + triadCorner.width
                && blob.bounds.y >= triadCorner.y) {
                return std::optional<e2e::Blob>(blob);
            }
        }
        return std::optional<e2e::Blob>();
    };
    const std::optional<e2e::Blob> xAxis = axis(Hue::red);
    const std::optional<e2e::Blob> yAxis = axis(Hue::green);
    const std::optional<e2e::Blob> zAxis = axis(Hue::blue);
    ASSERT_TRUE(xAxis && yAxis && zAxis);
    EXPECT_GT(xAxis->centroidX, middleX + 5) << *xAxis;
    EXPECT_LT(zAxis->centroidY, middleY - 5) << *zAxis;
    EXPECT_NEAR(zAxis->centroidX, middleX, 3) << *zAxis;
    EXPECT_LT(yAxis->centroidY, middleY) << *yAxis;
    EXPECT_GT(yAxis->centroidX, middleX) << *yAxis;
    EXPECT_GT(xAxis->centroidY, middleY) << *xAxis;
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerGridAndAxes, testing::ValuesIn(aidsCases), e2e::RowName());

// A turntable of a part standing on z turns about z: the column stands in
// every picture, and the first is the view that the angles give.
TEST(SceneViewerTurntableUpAxis, TurnsAboutTheChosenAxisFromTheAngles)
{
    e2e::TemporaryDirectory folder;
    folder.write("part.iv", zUpPartScene());
    const std::vector<std::string> view = {"--up", "+Z", "--azimuth", "30", "--elevation", "20", "--size", "200x150"};
    std::vector<std::string> turn = {"--output", "spin", "--turntable", "4"};
    turn.insert(turn.end(), view.begin(), view.end());
    turn.push_back("part.iv");
    ASSERT_EQ(runViewerWithoutDisplay(folder, turn).status, 0);
    std::vector<std::string> first = {"--output", "first.png"};
    first.insert(first.end(), view.begin(), view.end());
    first.push_back("part.iv");
    ASSERT_EQ(runViewerWithoutDisplay(folder, first).status, 0);

    e2e::PicturesOnFailure pictures;
    for (int step = 0; step < 4; ++step) {
        const std::string name = "spin-00" + std::to_string(step);
        const e2e::Image picture = e2e::Image::readPng(folder.file(name + ".png"));
        pictures.keep(name, picture);
        const PartPicture parts = partsOf(picture);
        ASSERT_TRUE(parts.column && parts.base) << name;
        EXPECT_GT(parts.column->bounds.height, 3 * parts.column->bounds.width) << name << " " << *parts.column;
        EXPECT_LT(parts.column->centroidY, parts.base->centroidY) << name;
    }
    const e2e::Image start = e2e::Image::readPng(folder.file("spin-000.png"));
    EXPECT_LE(e2e::countDifferentPixels(start, e2e::Image::readPng(folder.file("first.png")), 8), 50);
    // Half a turn later the marker, right of the column at first, is left
    // of it.
    const PartPicture atStart = partsOf(start);
    const PartPicture halfWay = partsOf(e2e::Image::readPng(folder.file("spin-002.png")));
    ASSERT_TRUE(atStart.marker && halfWay.marker);
    EXPECT_GT(atStart.marker->centroidX, atStart.column->centroidX);
    EXPECT_LT(halfWay.marker->centroidX, halfWay.column->centroidX);
}

constexpr int windowWidth = 400;
constexpr int windowHeight = 300;
constexpr e2e::Point middle{windowWidth / 2, windowHeight / 2};
// Away from the model, so that a menu's release does not land on it.
constexpr e2e::Point menuCorner{windowWidth - 40, 20};

std::vector<std::string> inWindow(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {"-geometry",
                                    std::to_string(windowWidth) + "x" + std::to_string(windowHeight) + "+0+0"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

e2e::PictureWait waitForColumn(ViewerRun& run, Column column)
{
    return e2e::waitForPicture(run.window, [column](const e2e::Image& picture) {
        const PartPicture parts = partsOf(picture);
        if (!parts.column || !parts.base) {
            return false;
        }
        const bool tall = parts.column->bounds.height > 3 * parts.column->bounds.width;
        return column == Column::standing ? tall && parts.column->centroidY < parts.base->centroidY : !tall;
    });
}

TEST(SceneViewerUpAxisMenu, StandsThePartUpTheGridAndAxesComeAndHomeIsTheStoodView)
{
    ViewerRun run(inWindow({"part.iv"}), "part.iv",
                  [](e2e::TemporaryDirectory& folder) { folder.write("part.iv", zUpPartScene()); });
    ASSERT_TRUE(waitForColumn(run, Column::endOn)) << e2e::saveArtifact(run.firstPicture, "first");

    run.chooseSubmenuEntry(menuCorner, upAxisEntry, 4);
    const e2e::PictureWait stood = waitForColumn(run, Column::standing);
    ASSERT_TRUE(stood) << e2e::saveArtifact(stood.image, "up-z");
    const e2e::Image standing = run.still("standing");
    EXPECT_EQ(e2e::countPixels(standing, gridGrey), 0) << e2e::saveArtifact(standing, "standing");

    run.chooseMenuEntry(menuCorner, gridEntry);
    // Seen edge on from the front, the grid is a line at the part's foot.
    const e2e::PictureWait grid = e2e::waitForPicture(
        run.window, [](const e2e::Image& picture) { return e2e::countPixels(picture, gridGrey) > 40; });
    ASSERT_TRUE(grid) << e2e::saveArtifact(grid.image, "grid");
    const e2e::Image withGrid = run.still("with-grid");

    run.chooseMenuEntry(menuCorner, axesEntry);
    const e2e::Rect corner{0, windowHeight - 50, 50, 50};
    const e2e::PictureWait axes = e2e::waitForPicture(run.window, [&](const e2e::Image& picture) {
        return e2e::countPixels(picture, hue(Hue::red), corner) > 10
            && e2e::countPixels(picture, hue(Hue::blue), corner) > 10;
    });
    ASSERT_TRUE(axes) << e2e::saveArtifact(axes.image, "axes");
    const e2e::Image withAids = run.still("with-aids");
    // The triad changes its corner and nothing else: the part stays lit as
    // it was in the frames after it.
    int changedElsewhere = 0;
    for (int y = 0; y < withAids.height(); ++y) {
        for (int x = 0; x < withAids.width(); ++x) {
            if (!corner.contains({x, y}) && e2e::colourDistance(withAids.at(x, y), withGrid.at(x, y)) > 8) {
                ++changedElsewhere;
            }
        }
    }
    EXPECT_LT(changedElsewhere, 20) << e2e::saveArtifact(withAids, "with-aids");

    run.drag(middle, {middle.x + 90, middle.y + 50});
    const e2e::Image turned = run.still("turned");
    EXPECT_GT(e2e::countDifferentPixels(turned, withAids, 8), 500) << e2e::saveArtifact(turned, "turned");
    run.input.moveTo(middle);
    run.input.key("h");
    const e2e::PictureWait home = e2e::waitForPicture(
        run.window, [&](const e2e::Image& picture) { return e2e::countDifferentPixels(picture, withAids, 8) < 50; });
    EXPECT_TRUE(home) << e2e::saveArtifact(home.image, "home");

    // Off again.
    run.chooseMenuEntry(menuCorner, gridEntry);
    run.chooseMenuEntry(menuCorner, axesEntry);
    const e2e::PictureWait off = e2e::waitForPicture(
        run.window, [&](const e2e::Image& picture) { return e2e::countDifferentPixels(picture, standing, 8) < 50; });
    EXPECT_TRUE(off) << e2e::saveArtifact(off.image, "off");
    run.quitCleanly();
}

TEST(SceneViewerTightFitWindow, TheFirstViewAndViewAllFillNineTenths)
{
    ViewerRun run(inWindow({"box.iv"}), "box.iv",
                  [](e2e::TemporaryDirectory& folder) { folder.write("box.iv", plainBoxScene(3.0, 1.0, 1.0)); });
    expectTightFit(run.firstPicture, "first");
    run.drag(middle, {middle.x + 70, middle.y + 40});
    const e2e::Image turned = run.still("turned");
    ASSERT_GT(e2e::countDifferentPixels(turned, run.firstPicture, 8), 500) << e2e::saveArtifact(turned, "turned");
    run.input.moveTo(middle);
    run.input.key("v");
    const e2e::PictureWait all = e2e::waitForChange(run.window, turned);
    ASSERT_TRUE(all) << e2e::saveArtifact(all.image, "view-all");
    expectTightFit(run.still("view-all"), "view-all");
    run.quitCleanly();
}

TEST(SceneViewerViewpointOption, TheWindowStartsThereAndGoesHomeThere)
{
    ViewerRun run(inWindow({"--viewpoint", "Right side", "several.wrl"}), "several.wrl",
                  [](e2e::TemporaryDirectory& folder) { folder.write("several.wrl", severalViewpoints().text); });
    const Shown first = shown(run.firstPicture);
    EXPECT_TRUE(!first.marker && first.blueBox) << e2e::saveArtifact(run.firstPicture, "first");
    run.drag(middle, {middle.x + 80, middle.y + 40});
    run.still("turned");
    run.input.moveTo(middle);
    run.input.key("h");
    const e2e::PictureWait home = e2e::waitForPicture(run.window, [&](const e2e::Image& picture) {
        return e2e::countDifferentPixels(picture, run.firstPicture, 8) < 50;
    });
    EXPECT_TRUE(home) << e2e::saveArtifact(home.image, "home");
    run.quitCleanly();
}

} // namespace
