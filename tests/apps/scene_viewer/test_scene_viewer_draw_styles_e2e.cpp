// The draw styles of the viewer's menu, end to end: faces.iv on a display of
// its own, the styles chosen with real X input, the pictures read for the red
// front face of the cube and the white ball.

#include "FacesPicture.h"
#include "ViewerRun.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// Away from the model, so that the menu's release does not land on it.
constexpr e2e::Point menuCorner{560, 30};
constexpr e2e::Point middle{320, 240};

bool dark(e2e::Rgb c)
{
    return std::max({c.r, c.g, c.b}) < 40;
}

// The first picture's areas: the filled front face and ball, and the box
// around the ball.
struct FilledPicture {
    int front;
    int ball;
    e2e::Rect frontBox;
    e2e::Rect ballBox;
};

FilledPicture measure(const e2e::Image& picture)
{
    const std::optional<e2e::Blob> front = largestBlob(picture, Hue::red);
    const std::optional<e2e::Blob> ball = largestBlob(picture, Hue::white);
    if (!front || !ball) {
        throw std::runtime_error("no cube or no ball in the first picture; " + e2e::saveArtifact(picture, "first"));
    }
    return {e2e::countPixels(picture, hue(Hue::red)), e2e::countPixels(picture, hue(Hue::white)), front->bounds,
            ball->bounds};
}

bool bright(e2e::Rgb c)
{
    return std::max({c.r, c.g, c.b}) > 100;
}

e2e::Rect middleHalf(const e2e::Rect& box)
{
    return {box.x + box.width / 4, box.y + box.height / 4, box.width / 2, box.height / 2};
}

// The outline of a box around the ball: the ball's pixels are gone from the
// middle of where it was, and white lines stand around that place, in a
// square a little larger than the ball.
bool ballAsABox(const e2e::Image& picture, const FilledPicture& filled)
{
    const std::optional<e2e::Blob> box = largestBlob(picture, Hue::white);
    if (!box) {
        return false;
    }
    const e2e::Rect& ball = filled.ballBox;
    const e2e::Rect centre = middleHalf(ball);
    const double squareness = static_cast<double>(box->bounds.width) / box->bounds.height;
    // Wider than tall: a fitted view is near enough for the box's side
    // to show beside its front, the ball being right of the middle.
    return e2e::countPixels(picture, hue(Hue::white), centre) == 0 && squareness > 0.8 && squareness < 1.4
        && box->bounds.width >= ball.width && box->pixelCount < box->bounds.width * box->bounds.height / 3;
}

struct StyleCase : e2e::NamedRow {
    int entry;
    // Whether the picture shows the style.
    std::function<bool(const e2e::Image&, const FilledPicture&)> shows;
};

const StyleCase styleCases[] = {
    // The front face's edges, bright in the colours of the faces they
    // border, its inside empty; the back face's cyan edges hidden, which
    // unlit lines in colour would show, hundreds of pixels of them (the
    // back face's edge that lies on the side face's far edge is as near as
    // that one, and llvmpipe's threads let either colour win a few of its
    // pixels); the lines of the ball's near half.
    {"hidden_line", hiddenLineStyleEntry,
     [](const e2e::Image& picture, const FilledPicture& filled) {
         const int ball = e2e::countPixels(picture, hue(Hue::white));
         return e2e::countPixels(picture, hue(Hue::red)) < filled.front / 20
             && e2e::countPixels(picture, hue(Hue::cyan)) < 20
             && e2e::countPixels(picture, bright, filled.frontBox) > 200 && ball > 20 && ball < filled.ball / 2;
     }},
    // Filled as before, with black lines over the middle of the ball, which
    // is all lit as is.
    {"wireframe_overlay", overlayStyleEntry,
     [](const e2e::Image& picture, const FilledPicture& filled) {
         const int front = e2e::countPixels(picture, hue(Hue::red));
         return front > filled.front * 8 / 10 && e2e::countPixels(picture, dark, middleHalf(filled.ballBox)) > 30
             && e2e::countPixels(picture, hue(Hue::white)) > filled.ball / 3;
     }},
    {"points", pointsStyleEntry,
     [](const e2e::Image& picture, const FilledPicture& filled) {
         const int ball = e2e::countPixels(picture, hue(Hue::white));
         return ball > 10 && ball < filled.ball / 4 && e2e::countPixels(picture, hue(Hue::red)) < filled.front / 20;
     }},
    {"bounding_box", boundingBoxStyleEntry,
     [](const e2e::Image& picture, const FilledPicture& filled) { return ballAsABox(picture, filled); }},
};

class SceneViewerDrawStyle : public testing::TestWithParam<StyleCase> {};

TEST_P(SceneViewerDrawStyle, TheSubmenuDrawsTheStyleAndAsIsDrawsTheFirstPictureAgain)
{
    const StyleCase& row = GetParam();
    ViewerRun run({viewerTestScene("faces.iv")}, "faces.iv");
    const FilledPicture filled = measure(run.firstPicture);
    run.chooseSubmenuEntry(menuCorner, drawStyleEntry, row.entry);
    const e2e::PictureWait styled = e2e::waitForPicture(
        run.window, [&](const e2e::Image& picture) { return row.shows(picture, filled); });
    EXPECT_TRUE(styled) << e2e::saveArtifact(styled.image, "styled");
    run.chooseSubmenuEntry(menuCorner, drawStyleEntry, asIsStyleEntry);
    const e2e::PictureWait back = e2e::waitForPicture(run.window, [&](const e2e::Image& picture) {
        // Edge pixels of a rasteriser may differ a little.
        return e2e::countDifferentPixels(picture, run.firstPicture, 8) < 50;
    });
    EXPECT_TRUE(back) << e2e::saveArtifact(back.image, "as-is");
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerDrawStyle, testing::ValuesIn(styleCases), e2e::RowName());

TEST(SceneViewerMovingDrawStyle, ASpinShowsBoxesUntilItStops)
{
    ViewerRun run({viewerTestScene("faces.iv")}, "faces.iv");
    const FilledPicture filled = measure(run.firstPicture);
    run.chooseSubmenuEntry(menuCorner, drawStyleEntry, movingBoundingBoxEntry);
    // Up and down: the ball stays on the horizon line through the cube, where
    // it was, turning with it.
    run.drag({middle.x + 100, middle.y - 30}, {middle.x + 100, middle.y + 30}, e2e::leftButton, "", true);
    const e2e::PictureWait spinning = e2e::waitForPicture(run.window, [&](const e2e::Image& picture) {
        return !largestBlob(picture, Hue::white) || largestBlob(picture, Hue::white)->pixelCount < filled.ball / 2;
    });
    EXPECT_TRUE(spinning) << e2e::saveArtifact(spinning.image, "spinning");
    run.input.click({600, 40});
    const e2e::PictureWait stopped = e2e::waitForPicture(run.window, [&](const e2e::Image& picture) {
        return e2e::countPixels(picture, hue(Hue::white)) > filled.ball * 8 / 10;
    });
    EXPECT_TRUE(stopped) << e2e::saveArtifact(stopped.image, "stopped");
    run.quitCleanly();
}

} // namespace
