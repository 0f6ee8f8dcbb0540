// The viewer's zoom and pan at every scale, with real X input: models from a
// thousandth of a unit to two kilometres in millimetres (ScaleModels), which
// the viewer fits its own perspective camera to, lying in the plane of the
// focal point so that the width they show follows the distance to it.

#include "ScaleModels.h"
#include "ViewerRun.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr e2e::Point middle{320, 240};
// One notch of the wheel, as in Coin's Qt examiner viewer: e^0.1.
const double notch = std::exp(0.1);

// Where the model is drawn: the bounds of the lit pixels, in the model's
// colour at any shading; the background is black.
struct Extent {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool seen() const { return right >= left; }
    int width() const { return right - left + 1; }
    double centreX() const { return (left + right) / 2.0; }
    double centreY() const { return (top + bottom) / 2.0; }
};

std::ostream& operator<<(std::ostream& out, const Extent& extent)
{
    return out << "x " << extent.left << " to " << extent.right << ", y " << extent.top << " to " << extent.bottom;
}

Extent extentOf(const e2e::Image& image)
{
    Extent extent;
    extent.left = image.width();
    extent.top = image.height();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const e2e::Rgb c = image.at(x, y);
            if (c.r >= 51 && c.r >= c.b) {
                extent.left = std::min(extent.left, x);
                extent.right = std::max(extent.right, x);
                extent.top = std::min(extent.top, y);
                extent.bottom = std::max(extent.bottom, y);
            }
        }
    }
    return extent;
}

// The whole model in the picture, clear of its edges.
::testing::AssertionResult wholeInView(const Extent& extent, const e2e::Image& image)
{
    if (!extent.seen()) {
        return ::testing::AssertionFailure() << "no model in the picture";
    }
    if (extent.left == 0 || extent.top == 0 || extent.right == image.width() - 1
        || extent.bottom == image.height() - 1) {
        return ::testing::AssertionFailure() << "the model reaches the edge: " << extent;
    }
    return ::testing::AssertionSuccess();
}

struct ScaleCase : e2e::NamedRow {
    std::string (*scene)();
    std::string file;
};

const ScaleCase scaleCases[] = {
    {"watch_part_a_thousandth_across", watchPartScene, "watch_part.iv"},
    {"robot_arm_in_millimetres", robotArmScene, "robot_arm.iv"},
    {"plant_two_kilometres_in_millimetres", plantScene, "plant.iv"},
};

ViewerRun openModel(const ScaleCase& row)
{
    return ViewerRun({row.file}, row.file,
                     [&](e2e::TemporaryDirectory& directory) { directory.write(row.file, row.scene()); });
}

// `notches` of the wheel at the middle of the window, up (in) or down (out).
void turnWheel(ViewerRun& run, int button, int notches)
{
    const e2e::Point root = run.input.toRoot(middle);
    run.input.xdotool({"mousemove", std::to_string(root.x), std::to_string(root.y), "click", "--repeat",
                       std::to_string(notches), "--delay", "10", std::to_string(button)});
}

class SceneViewerScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(SceneViewerScale, EachWheelNotchGrowsOrShrinksTheModelByAboutTenPercentAndKeepsItInView)
{
    ViewerRun run = openModel(GetParam());
    const Extent first = extentOf(run.firstPicture);
    ASSERT_TRUE(wholeInView(first, run.firstPicture)) << e2e::saveArtifact(run.firstPicture, "first");
    ASSERT_GT(first.width(), 200) << e2e::saveArtifact(run.firstPicture, "first");

    struct Step {
        const char* name;
        int button;
        int notches;
        // The width expected, over the first.
        double ratio;
    };
    const std::vector<Step> steps{
        {"one notch up, in", e2e::wheelUp, 1, notch},
        {"two notches down, out", e2e::wheelDown, 2, 1.0 / notch},
        {"eight more down", e2e::wheelDown, 8, std::exp(-0.9)},
        {"eight up again", e2e::wheelUp, 8, 1.0 / notch},
        {"one up, back", e2e::wheelUp, 1, 1.0},
    };
    for (const Step& step : steps) {
        turnWheel(run, step.button, step.notches);
        const e2e::Image picture = run.still(step.name);
        const Extent extent = extentOf(picture);
        EXPECT_TRUE(wholeInView(extent, picture)) << step.name << "; " << e2e::saveArtifact(picture, step.name);
        EXPECT_NEAR(static_cast<double>(extent.width()) / first.width(), step.ratio, step.ratio * 0.02)
            << step.name << ": " << extent << "; " << e2e::saveArtifact(picture, step.name);
        // The focal point, the model's middle, stays in the middle.
        EXPECT_NEAR(extent.centreX(), first.centreX(), 3.0)
            << step.name << "; " << e2e::saveArtifact(picture, step.name);
        EXPECT_NEAR(extent.centreY(), first.centreY(), 3.0)
            << step.name << "; " << e2e::saveArtifact(picture, step.name);
    }
    run.quitCleanly();
}

TEST_P(SceneViewerScale, ManyNotchesInAndOutComeBackToTheModel)
{
    ViewerRun run = openModel(GetParam());
    const Extent first = extentOf(run.firstPicture);
    // Far in, the camera is by the focal point, the middle of the model's
    // box, where there may be nothing to see; it never passes it.
    turnWheel(run, e2e::wheelUp, 60);
    run.still("near");
    // Far out, the model is small but still there, in the middle.
    turnWheel(run, e2e::wheelDown, 90);
    const e2e::Image far = run.still("far");
    const Extent farExtent = extentOf(far);
    ASSERT_TRUE(wholeInView(farExtent, far)) << e2e::saveArtifact(far, "far");
    EXPECT_LT(farExtent.width(), first.width() / 5) << e2e::saveArtifact(far, "far");
    EXPECT_NEAR(farExtent.centreX(), first.centreX(), 3.0) << e2e::saveArtifact(far, "far");
    // And back to where it began.
    turnWheel(run, e2e::wheelUp, 30);
    const e2e::Image back = run.still("back");
    const Extent backExtent = extentOf(back);
    EXPECT_NEAR(backExtent.width(), first.width(), first.width() * 0.02) << e2e::saveArtifact(back, "back");
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerScale, testing::ValuesIn(scaleCases), e2e::RowName());

// The drags of Coin's Qt examiner viewer, on the smallest model and on one
// in millimetres.
struct DragCase : e2e::NamedRow {
    ScaleCase model;
    int button;
    std::string modifier;
    bool zooms;
};

const DragCase dragCases[] = {
    {"control_middle_zooms_a_robot_arm", scaleCases[1], e2e::middleButton, "ctrl", true},
    {"control_shift_left_zooms_a_robot_arm", scaleCases[1], e2e::leftButton, "ctrl+shift", true},
    {"control_middle_zooms_a_watch_part", scaleCases[0], e2e::middleButton, "ctrl", true},
    {"control_left_pans_a_robot_arm", scaleCases[1], e2e::leftButton, "ctrl", false},
    {"middle_pans_a_robot_arm", scaleCases[1], e2e::middleButton, "", false},
    {"control_left_pans_a_watch_part", scaleCases[0], e2e::leftButton, "ctrl", false},
};

class SceneViewerScaleDrag : public testing::TestWithParam<DragCase> {};

TEST_P(SceneViewerScaleDrag, ZoomsByETheTwentiethOfTheHeightOrMovesTheModelWithThePointer)
{
    const DragCase& row = GetParam();
    ViewerRun run = openModel(row.model);
    const Extent first = extentOf(run.firstPicture);
    ASSERT_TRUE(wholeInView(first, run.firstPicture)) << e2e::saveArtifact(run.firstPicture, "first");
    if (row.zooms) {
        // 12 pixels up in 480 zooms out by e^(20 x 12 / 480), e^0.5; as many
        // down zoom back in.
        run.drag(middle, {middle.x, middle.y - 12}, row.button, row.modifier);
        const e2e::Image out = run.still("out");
        const Extent outExtent = extentOf(out);
        EXPECT_TRUE(wholeInView(outExtent, out)) << e2e::saveArtifact(out, "out");
        EXPECT_NEAR(static_cast<double>(outExtent.width()) / first.width(), std::exp(-0.5), 0.02)
            << outExtent << "; " << e2e::saveArtifact(out, "out");
        EXPECT_NEAR(outExtent.centreX(), first.centreX(), 3.0) << e2e::saveArtifact(out, "out");
        run.drag(middle, {middle.x, middle.y + 12}, row.button, row.modifier);
        const e2e::Image back = run.still("back");
        const Extent backExtent = extentOf(back);
        EXPECT_NEAR(static_cast<double>(backExtent.width()) / first.width(), 1.0, 0.02)
            << backExtent << "; " << e2e::saveArtifact(back, "back");
    } else {
        // A fitted model leaves a twentieth of the width on either side.
        const e2e::Point by{24, 40};
        run.drag(middle, {middle.x + by.x, middle.y + by.y}, row.button, row.modifier);
        const e2e::Image moved = run.still("moved");
        const Extent movedExtent = extentOf(moved);
        EXPECT_TRUE(wholeInView(movedExtent, moved)) << e2e::saveArtifact(moved, "moved");
        // The model lies in the plane of the focal point, which the pointer
        // moves: it moves as far as the pointer, at the same size.
        EXPECT_NEAR(movedExtent.centreX() - first.centreX(), by.x, 3.0) << e2e::saveArtifact(moved, "moved");
        EXPECT_NEAR(movedExtent.centreY() - first.centreY(), by.y, 3.0) << e2e::saveArtifact(moved, "moved");
        EXPECT_NEAR(movedExtent.width(), first.width(), 3.0) << e2e::saveArtifact(moved, "moved");
    }
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerScaleDrag, testing::ValuesIn(dragCases), e2e::RowName());

} // namespace
