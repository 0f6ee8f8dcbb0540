#include "FacesPicture.h"
#include "ViewerRun.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr e2e::Point middle{320, 240};

e2e::Blob blobOrFail(const e2e::Image& image, Hue wanted, const std::string& name)
{
    const std::optional<e2e::Blob> blob = largestBlob(image, wanted);
    if (!blob) {
        throw std::runtime_error("no blob of the wanted colour in the picture; " + e2e::saveArtifact(image, name));
    }
    return *blob;
}

double distance(double ax, double ay, double bx, double by)
{
    return std::hypot(ax - bx, ay - by);
}

// Each test opens faces.iv; the viewer puts its own perspective camera in
// front of it, looking at the red front face with the white ball to the right.
class SceneViewerNavigation : public testing::Test {
protected:
    SceneViewerNavigation()
        : run({viewerTestScene("faces.iv")}, "faces.iv")
    {}

    ViewerRun run;
};

struct TurnCase : e2e::NamedRow {
    e2e::Point to;
    // The face that the turn brings into view, and on which side of the
    // front face it shows, in the picture's coordinates (rows from the top).
    Hue revealed;
    int sideX;
    int sideY;
};

const TurnCase turnCases[] = {
    {"right", {middle.x + 120, middle.y}, Hue::yellow, -1, 0},
    {"left", {middle.x - 120, middle.y}, Hue::green, 1, 0},
    {"down", {middle.x, middle.y + 120}, Hue::blue, 0, -1},
    {"up", {middle.x, middle.y - 120}, Hue::magenta, 0, 1},
};

class SceneViewerTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(SceneViewerTurn, LeftDragTurnsTheModelTheWayThePointerWentAndHGoesHome)
{
    const TurnCase& row = GetParam();
    ViewerRun run({viewerTestScene("faces.iv")}, "faces.iv");
    ASSERT_FALSE(largestBlob(run.firstPicture, row.revealed)) << e2e::saveArtifact(run.firstPicture, "first");

    run.drag(middle, row.to);
    const e2e::Image turned = run.still("turned");
    const e2e::Blob front = blobOrFail(turned, Hue::red, "turned");
    const e2e::Blob side = blobOrFail(turned, row.revealed, "turned");
    if (row.sideX != 0) {
        EXPECT_GT((side.centroidX - front.centroidX) * row.sideX, 10) << e2e::saveArtifact(turned, "turned");
    }
    if (row.sideY != 0) {
        EXPECT_GT((side.centroidY - front.centroidY) * row.sideY, 10) << e2e::saveArtifact(turned, "turned");
    }

    run.input.key("h");
    const e2e::PictureWait home = e2e::waitForPicture(run.window, [&](const e2e::Image& picture) {
        // Edge pixels of a rasteriser may differ a little after the camera
        // has been moved and put back.
        return e2e::countDifferentPixels(picture, run.firstPicture, 8) < 50;
    });
    EXPECT_TRUE(home) << e2e::saveArtifact(home.image, "home");
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerTurn, testing::ValuesIn(turnCases), e2e::RowName());

TEST_F(SceneViewerNavigation, WheelMakesTheModelLargerAndSmaller)
{
    const int first = blobOrFail(run.firstPicture, Hue::red, "first").pixelCount;
    for (int i = 0; i < 3; ++i) {
        run.input.click(middle, e2e::wheelUp);
    }
    const e2e::Image nearer = run.still("wheel-up");
    EXPECT_GT(blobOrFail(nearer, Hue::red, "wheel-up").pixelCount, first * 11 / 10)
        << e2e::saveArtifact(nearer, "wheel-up");
    for (int i = 0; i < 6; ++i) {
        run.input.click(middle, e2e::wheelDown);
    }
    const e2e::Image farther = run.still("wheel-down");
    EXPECT_LT(blobOrFail(farther, Hue::red, "wheel-down").pixelCount, first * 9 / 10)
        << e2e::saveArtifact(farther, "wheel-down");
    run.quitCleanly();
}

struct ZoomDragCase : e2e::NamedRow {
    int button;
    std::string modifier;
};

// The Qt examiner viewer's zoom drags.
const ZoomDragCase zoomDragCases[] = {
    {"control_middle_drag", e2e::middleButton, "ctrl"},
    {"control_shift_left_drag", e2e::leftButton, "ctrl+shift"},
};

class SceneViewerZoomDrag : public testing::TestWithParam<ZoomDragCase> {};

TEST_P(SceneViewerZoomDrag, ZoomsOutUpAndInDown)
{
    const ZoomDragCase& row = GetParam();
    ViewerRun run({viewerTestScene("faces.iv")}, "faces.iv");
    const int first = blobOrFail(run.firstPicture, Hue::red, "first").pixelCount;
    run.drag(middle, {middle.x, middle.y - 20}, row.button, row.modifier);
    const e2e::Image up = run.still("up");
    const int afterUp = blobOrFail(up, Hue::red, "up").pixelCount;
    run.drag(middle, {middle.x, middle.y + 40}, row.button, row.modifier);
    const e2e::Image down = run.still("down");
    const int afterDown = blobOrFail(down, Hue::red, "down").pixelCount;
    // Zoomed, not turned or moved: the front face stays square and alone.
    EXPECT_LT(afterUp, first * 9 / 10) << e2e::saveArtifact(up, "up");
    EXPECT_GT(afterDown, first * 11 / 10) << e2e::saveArtifact(down, "down");
    for (Hue side : {Hue::yellow, Hue::blue, Hue::magenta}) {
        EXPECT_FALSE(largestBlob(up, side)) << e2e::saveArtifact(up, "up");
    }
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerZoomDrag, testing::ValuesIn(zoomDragCases), e2e::RowName());

struct PanCase : e2e::NamedRow {
    int button;
    std::string modifier;
};

const PanCase panCases[] = {
    {"middle_drag", e2e::middleButton, ""},
    {"shift_left_drag", e2e::leftButton, "shift"},
    {"control_left_drag", e2e::leftButton, "ctrl"},
};

class SceneViewerPan : public testing::TestWithParam<PanCase> {};

TEST_P(SceneViewerPan, MovesTheModelWithThePointer)
{
    const PanCase& row = GetParam();
    ViewerRun run({viewerTestScene("faces.iv")}, "faces.iv");
    const e2e::Blob before = blobOrFail(run.firstPicture, Hue::red, "first");
    const e2e::Point by{90, 50};
    run.drag(middle, {middle.x + by.x, middle.y + by.y}, row.button, row.modifier);
    const e2e::Image moved = run.still("moved");
    const e2e::Blob after = blobOrFail(moved, Hue::red, "moved");
    // The pointer moves the plane through the focal point; the front face
    // lies a little nearer the camera, so it moves a little more.
    EXPECT_NEAR(after.centroidX - before.centroidX, by.x, by.x * 0.3) << e2e::saveArtifact(moved, "moved");
    EXPECT_NEAR(after.centroidY - before.centroidY, by.y, by.y * 0.3) << e2e::saveArtifact(moved, "moved");
    // Moved, not turned: no other face comes into view.
    for (Hue side : {Hue::yellow, Hue::blue, Hue::magenta}) {
        EXPECT_FALSE(largestBlob(moved, side)) << e2e::saveArtifact(moved, "moved");
    }
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerPan, testing::ValuesIn(panCases), e2e::RowName());

TEST_F(SceneViewerNavigation, ReleaseWhileMovingSpinsUntilAClickThenNothingIsDrawn)
{
    run.drag({middle.x - 100, middle.y}, {middle.x + 100, middle.y}, e2e::leftButton, "", true);
    // Still turning long after the pointer has stopped: three changes in a row.
    e2e::Image last = run.window.screenshot();
    for (int i = 0; i < 3; ++i) {
        const e2e::PictureWait turning = e2e::waitForChange(run.window, last, e2e::Milliseconds(3000));
        ASSERT_TRUE(turning) << "change " << i << "; " << e2e::saveArtifact(turning.image, "spinning");
        last = turning.image;
    }
    run.input.click({600, 40});
    const e2e::Image stopped = run.still("stopped");
    const int framesWhenStopped = run.frames.frames();
    // Measured over a span: nothing may happen in it.
    e2e::pause(e2e::Milliseconds(2000));
    EXPECT_EQ(run.frames.frames(), framesWhenStopped);
    const e2e::Image later = run.window.screenshot();
    EXPECT_EQ(e2e::countDifferentPixels(later, stopped), 0) << e2e::saveArtifact(later, "later");
    run.quitCleanly();
}

TEST_F(SceneViewerNavigation, LeftAloneNothingMovesAndNothingIsDrawn)
{
    const int framesAtFirst = run.frames.frames();
    EXPECT_GT(framesAtFirst, 0);
    // Measured over a span: nothing may happen in it.
    e2e::pause(e2e::Milliseconds(2000));
    EXPECT_EQ(run.frames.frames(), framesAtFirst);
    const e2e::Image later = run.window.screenshot();
    EXPECT_EQ(e2e::countDifferentPixels(later, run.firstPicture), 0) << e2e::saveArtifact(later, "later");
    run.quitCleanly();
}

bool ballInTheMiddle(const e2e::Image& picture, int largerThan)
{
    const std::optional<e2e::Blob> ball = largestBlob(picture, Hue::white);
    return ball && ball->pixelCount > largerThan
        && distance(ball->centroidX, ball->centroidY, picture.width() / 2.0, picture.height() / 2.0) < 12;
}

// With a seek asked for, a click on the ball flies there: the ball ends in
// the middle of the picture, nearer than before.
void expectSeekToTheBall(ViewerRun& run, const e2e::Blob& ball)
{
    run.input.click(ball.centroid());
    const e2e::PictureWait sought = e2e::waitForPicture(
        run.window, [&](const e2e::Image& picture) { return ballInTheMiddle(picture, ball.pixelCount); });
    EXPECT_TRUE(sought) << e2e::saveArtifact(sought.image, "sought");
    run.still("sought");
}

TEST_F(SceneViewerNavigation, SeekBringsThePickedPointToTheMiddle)
{
    const e2e::Blob ball = blobOrFail(run.firstPicture, Hue::white, "first");
    ASSERT_FALSE(ballInTheMiddle(run.firstPicture, 0));
    run.input.moveTo(ball.centroid());
    run.input.key("s");
    expectSeekToTheBall(run, ball);
    run.quitCleanly();
}

// The whole model in view, about as large as the viewer first showed it.
void expectWholeModel(const e2e::Image& picture, const e2e::Image& first, const std::string& name)
{
    const e2e::Blob front = blobOrFail(picture, Hue::red, name);
    const e2e::Blob ball = blobOrFail(picture, Hue::white, name);
    const e2e::Blob firstFront = blobOrFail(first, Hue::red, "first");
    EXPECT_NEAR(front.pixelCount, firstFront.pixelCount, firstFront.pixelCount * 0.1)
        << e2e::saveArtifact(picture, name);
    for (const e2e::Blob& part : {front, ball}) {
        EXPECT_GT(part.bounds.x, 0) << e2e::saveArtifact(picture, name);
        EXPECT_GT(part.bounds.y, 0) << e2e::saveArtifact(picture, name);
        EXPECT_LT(part.bounds.x + part.bounds.width, picture.width()) << e2e::saveArtifact(picture, name);
        EXPECT_LT(part.bounds.y + part.bounds.height, picture.height()) << e2e::saveArtifact(picture, name);
    }
}

// Zooms out until the front face is a small fraction of its first size.
void zoomFarAway(ViewerRun& run)
{
    std::vector<std::string> command{"mousemove"};
    const e2e::Point root = run.input.toRoot(middle);
    command.insert(command.end(), {std::to_string(root.x), std::to_string(root.y)});
    for (int i = 0; i < 40; ++i) {
        command.insert(command.end(), {"click", std::to_string(e2e::wheelDown)});
    }
    run.input.xdotool(command);
    const e2e::Image far = run.still("far");
    const std::optional<e2e::Blob> tiny = largestBlob(far, Hue::red);
    ASSERT_TRUE(!tiny || tiny->pixelCount < blobOrFail(run.firstPicture, Hue::red, "first").pixelCount / 10)
        << e2e::saveArtifact(far, "far");
}

TEST_F(SceneViewerNavigation, ViewAllAfterZoomingFarAwayShowsTheWholeModel)
{
    ASSERT_NO_FATAL_FAILURE(zoomFarAway(run));
    run.input.key("v");
    const e2e::Image all = run.still("view-all");
    expectWholeModel(all, run.firstPicture, "view-all");
    run.quitCleanly();
}

TEST_F(SceneViewerNavigation, AResizeKeepsTheProportions)
{
    // A fitted model fills nine tenths of the width, more than a window
    // narrower than tall shows of it: a few notches out first.
    for (int notch = 0; notch < 4; ++notch) {
        run.input.click(middle, e2e::wheelDown);
    }
    const e2e::Image out = run.still("out");
    const e2e::Blob before = blobOrFail(out, Hue::red, "out");
    const double square = static_cast<double>(before.bounds.width) / before.bounds.height;
    for (const e2e::Point size : {e2e::Point{800, 300}, e2e::Point{300, 600}}) {
        run.input.xdotool(
            {"windowsize", std::to_string(run.window.id()), std::to_string(size.x), std::to_string(size.y)});
        const e2e::PictureWait resized = e2e::waitForPicture(run.window, [&](const e2e::Image& picture) {
            return picture.width() == size.x && picture.height() == size.y;
        });
        ASSERT_TRUE(resized) << size;
        const e2e::Image picture = run.still("resized");
        const e2e::Blob front = blobOrFail(picture, Hue::red, "resized");
        EXPECT_NEAR(static_cast<double>(front.bounds.width) / front.bounds.height, square, 0.06)
            << size << "; " << e2e::saveArtifact(picture, "resized");
    }
    run.quitCleanly();
}

// Away from the model, so that the menu's release does not land on it.
constexpr e2e::Point menuCorner{560, 30};

double frontToBallWidth(const e2e::Image& picture, const std::string& name)
{
    return static_cast<double>(blobOrFail(picture, Hue::red, name).bounds.width)
        / blobOrFail(picture, Hue::white, name).bounds.width;
}

bool nearlyTheSame(const e2e::Image& a, const e2e::Image& b)
{
    // Edge pixels of a rasteriser may differ a little after the camera has
    // been moved and put back.
    return e2e::countDifferentPixels(a, b, 8) < 50;
}

TEST_F(SceneViewerNavigation, MenuViewAllShowsTheWholeModel)
{
    ASSERT_NO_FATAL_FAILURE(zoomFarAway(run));
    run.chooseMenuEntry(menuCorner, viewAllEntry);
    expectWholeModel(run.still("view-all"), run.firstPicture, "view-all");
    run.quitCleanly();
}

TEST_F(SceneViewerNavigation, MenuHomeGoesBackToTheFirstView)
{
    run.drag(middle, {middle.x + 100, middle.y + 60});
    ASSERT_FALSE(nearlyTheSame(run.still("turned"), run.firstPicture));
    run.chooseMenuEntry(menuCorner, homeEntry);
    const e2e::PictureWait home = e2e::waitForPicture(
        run.window, [&](const e2e::Image& picture) { return nearlyTheSame(picture, run.firstPicture); });
    EXPECT_TRUE(home) << e2e::saveArtifact(home.image, "home");
    run.quitCleanly();
}

struct SetHomeCase : e2e::NamedRow {
    // Shift and H rather than the menu.
    bool byShiftH;
};

const SetHomeCase setHomeCases[] = {{"menu", false}, {"shift_h", true}};

class SceneViewerSetHome : public testing::TestWithParam<SetHomeCase> {};

TEST_P(SceneViewerSetHome, HGoesBackToTheViewSetAsHome)
{
    ViewerRun run({viewerTestScene("faces.iv")}, "faces.iv");
    run.drag(middle, {middle.x + 100, middle.y + 60});
    const e2e::Image set = run.still("set");
    ASSERT_FALSE(nearlyTheSame(set, run.firstPicture)) << e2e::saveArtifact(set, "set");
    if (GetParam().byShiftH) {
        run.input.moveTo(middle);
        run.input.key("shift+h");
    } else {
        run.chooseMenuEntry(menuCorner, setHomeEntry);
    }
    run.drag(middle, {middle.x - 120, middle.y - 40});
    ASSERT_FALSE(nearlyTheSame(run.still("turned"), set));
    run.input.moveTo(middle);
    run.input.key("h");
    const e2e::PictureWait home = e2e::waitForPicture(
        run.window, [&](const e2e::Image& picture) { return nearlyTheSame(picture, set); });
    EXPECT_TRUE(home) << e2e::saveArtifact(home.image, "home");
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerSetHome, testing::ValuesIn(setHomeCases), e2e::RowName());

TEST_F(SceneViewerNavigation, MenuSeekSeeksOnTheNextClick)
{
    const e2e::Blob ball = blobOrFail(run.firstPicture, Hue::white, "first");
    run.chooseMenuEntry(menuCorner, seekEntry);
    expectSeekToTheBall(run, ball);
    run.quitCleanly();
}

TEST_F(SceneViewerNavigation, MenuPerspectiveOrthographicSwitchesTheProjection)
{
    // The ball lies in the plane of the focal point, which both cameras show
    // alike; the front face lies nearer, so that only perspective makes it
    // larger than it is.
    const double perspective = frontToBallWidth(run.firstPicture, "first");
    run.chooseMenuEntry(menuCorner, cameraTypeEntry);
    const e2e::Image orthographicPicture = run.still("orthographic");
    const double orthographic = frontToBallWidth(orthographicPicture, "orthographic");
    // The cube is 2.5 times as wide as the ball.
    EXPECT_NEAR(orthographic, 2.5, 0.1) << e2e::saveArtifact(orthographicPicture, "orthographic");
    EXPECT_GT(perspective, orthographic * 1.05) << e2e::saveArtifact(orthographicPicture, "orthographic");
    run.chooseMenuEntry(menuCorner, cameraTypeEntry);
    const e2e::Image back = run.still("perspective");
    EXPECT_NEAR(frontToBallWidth(back, "perspective"), perspective, 0.03) << e2e::saveArtifact(back, "perspective");
    run.quitCleanly();
}

TEST_F(SceneViewerNavigation, MenuWireframeDrawsOnlyTheEdges)
{
    const int filledFront = e2e::countPixels(run.firstPicture, hue(Hue::red));
    const int filledBall = e2e::countPixels(run.firstPicture, hue(Hue::white));
    run.chooseSubmenuEntry(menuCorner, drawStyleEntry, wireframeStyleEntry);
    const e2e::Image wireframe = run.still("wireframe");
    // The ball's lines stay bright; the cube's edges are lit edge-on and
    // come out dim, so its red area is all but gone.
    const int ballLines = e2e::countPixels(wireframe, hue(Hue::white));
    EXPECT_GT(ballLines, 100) << e2e::saveArtifact(wireframe, "wireframe");
    EXPECT_LT(ballLines, filledBall / 2) << e2e::saveArtifact(wireframe, "wireframe");
    EXPECT_LT(e2e::countPixels(wireframe, hue(Hue::red)), filledFront / 20)
        << e2e::saveArtifact(wireframe, "wireframe");
    run.chooseSubmenuEntry(menuCorner, drawStyleEntry, asIsStyleEntry);
    const e2e::Image back = run.still("filled");
    EXPECT_TRUE(nearlyTheSame(back, run.firstPicture)) << e2e::saveArtifact(back, "filled");
    run.quitCleanly();
}

TEST_F(SceneViewerNavigation, MenuHeadlightTurnsTheOnlyLightOffAndOn)
{
    run.chooseMenuEntry(menuCorner, headlightEntry);
    const e2e::Image dark = run.still("dark");
    // Without a light only the ambient term is left: a twentieth of the colour.
    EXPECT_EQ(e2e::countPixels(dark, hue(Hue::red)), 0) << e2e::saveArtifact(dark, "dark");
    EXPECT_EQ(e2e::countPixels(dark, hue(Hue::white)), 0) << e2e::saveArtifact(dark, "dark");
    run.chooseMenuEntry(menuCorner, headlightEntry);
    const e2e::Image lit = run.still("lit");
    EXPECT_TRUE(nearlyTheSame(lit, run.firstPicture)) << e2e::saveArtifact(lit, "lit");
    run.quitCleanly();
}

// Lit and not red: the dragger's white bar and grey arrows.
bool draggerPixel(e2e::Rgb c)
{
    return std::max({c.r, c.g, c.b}) >= 51 && !hue(Hue::red)(c);
}

TEST(SceneViewerDragger, DragsWhileTheCameraStaysAndEmptySpaceTurnsTheView)
{
    ViewerRun run({viewerTestScene("dragger.iv")}, "dragger.iv");
    const e2e::Blob cube = blobOrFail(run.firstPicture, Hue::red, "first");
    const auto draggers = e2e::findBlobs(run.firstPicture, draggerPixel, e2e::Connectivity::Eight, 20);
    ASSERT_FALSE(draggers.empty()) << e2e::saveArtifact(run.firstPicture, "first");
    const e2e::Blob dragger = draggers.front();

    // The bar, not its middle: the bar is thin, and its middle row is sure.
    const e2e::Point grip{dragger.centroid().x, dragger.bounds.y + dragger.bounds.height / 2};
    run.drag(grip, {grip.x + 90, grip.y});
    const e2e::Image dragged = run.still("dragged");
    const auto movedDraggers = e2e::findBlobs(dragged, draggerPixel, e2e::Connectivity::Eight, 20);
    ASSERT_FALSE(movedDraggers.empty()) << e2e::saveArtifact(dragged, "dragged");
    EXPECT_GT(movedDraggers.front().centroidX - dragger.centroidX, 45) << e2e::saveArtifact(dragged, "dragged");
    const e2e::Blob cubeAfterDrag = blobOrFail(dragged, Hue::red, "dragged");
    EXPECT_NEAR(cubeAfterDrag.centroidX, cube.centroidX, 1.0) << e2e::saveArtifact(dragged, "dragged");
    EXPECT_NEAR(cubeAfterDrag.centroidY, cube.centroidY, 1.0) << e2e::saveArtifact(dragged, "dragged");
    EXPECT_NEAR(cubeAfterDrag.pixelCount, cube.pixelCount, cube.pixelCount * 0.02)
        << e2e::saveArtifact(dragged, "dragged");

    // Below the dragger there is nothing to drag: the same drag turns the view.
    run.drag({100, 440}, {190, 440});
    const e2e::Image turned = run.still("turned");
    const e2e::Blob cubeAfterTurn = blobOrFail(turned, Hue::red, "turned");
    EXPECT_GT(std::abs(cubeAfterTurn.centroidX - cube.centroidX) + std::abs(cubeAfterTurn.pixelCount - cube.pixelCount),
              5.0)
        << e2e::saveArtifact(turned, "turned");
    run.quitCleanly();
}

} // namespace
