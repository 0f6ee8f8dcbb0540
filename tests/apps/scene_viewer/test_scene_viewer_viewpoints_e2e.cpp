// The viewer opens a VRML file as its Viewpoints say, on a display of its
// own, with real X input; the pictures are read for the boxes of the models.

#include "FacesPicture.h"
#include "ViewerRun.h"
#include "ViewpointModels.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <Inventor/SbBox2f.h>
#include <Inventor/SbViewVolume.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr int width = 640;
constexpr int height = 480;
constexpr e2e::Point middle{width / 2, height / 2};
// Away from the boxes, so that the menu's release does not land on them.
constexpr e2e::Point menuCorner{560, 30};

// The viewer opened on `model`, written into its working folder.
class ViewpointRun : public ViewerRun {
public:
    explicit ViewpointRun(const ViewpointModel& model)
        : ViewerRun({model.name + ".wrl"}, model.name + ".wrl",
                    [&](e2e::TemporaryDirectory& folder) { folder.write(model.name + ".wrl", model.text); })
    {}
};

// Where in the window the viewpoint shows `point`, worked out with Inventor's
// own view volume from the file's numbers (rows counted from the top).
SbVec2f shownAt(const ModelViewpoint& viewpoint, const SbVec3f& point)
{
    const float aspectRatio = static_cast<float>(width) / height;
    SbViewVolume volume;
    // Wider than tall: the field of view is the vertical angle.
    volume.perspective(viewpoint.fieldOfView, aspectRatio, 1.0f, 100.0f);
    volume.rotateCamera(viewpoint.worldOrientation());
    volume.translateCamera(viewpoint.worldPosition());
    SbVec3f screen;
    volume.projectToScreen(point, screen);
    return {screen[0] * width, (1.0f - screen[1]) * height};
}

// The faces of the box lit nearly edge-on are too dark to count, so the
// box's picture is a part of its outline, and the only one that fits:
// within the outline that the viewpoint gives the box's corners (a pixel
// more for the rasteriser's edges), over at least half its width and its
// height.
void expectBoxWhereTheViewpointShowsIt(const e2e::Image& picture, Hue colour, const ModelViewpoint& viewpoint,
                                       const SbVec3f& centre, const std::string& name)
{
    const std::optional<e2e::Blob> box = largestBlob(picture, colour);
    ASSERT_TRUE(box) << e2e::saveArtifact(picture, name);
    SbBox2f outline;
    for (int corner = 0; corner < 8; ++corner) {
        const SbVec3f offset((corner & 1) != 0 ? 0.5f : -0.5f, (corner & 2) != 0 ? 0.5f : -0.5f,
                             (corner & 4) != 0 ? 0.5f : -0.5f);
        outline.extendBy(shownAt(viewpoint, centre + offset));
    }
    constexpr float edge = 2.0f;
    EXPECT_GE(box->bounds.x, outline.getMin()[0] - edge) << e2e::saveArtifact(picture, name);
    EXPECT_GE(box->bounds.y, outline.getMin()[1] - edge) << e2e::saveArtifact(picture, name);
    EXPECT_LE(box->bounds.x + box->bounds.width, outline.getMax()[0] + edge) << e2e::saveArtifact(picture, name);
    EXPECT_LE(box->bounds.y + box->bounds.height, outline.getMax()[1] + edge) << e2e::saveArtifact(picture, name);
    float outlineWidth = 0.0f;
    float outlineHeight = 0.0f;
    outline.getSize(outlineWidth, outlineHeight);
    EXPECT_GE(box->bounds.width, outlineWidth / 2.0f) << e2e::saveArtifact(picture, name);
    EXPECT_GE(box->bounds.height, outlineHeight / 2.0f) << e2e::saveArtifact(picture, name);
}

bool nearlyTheSame(const e2e::Image& a, const e2e::Image& b)
{
    // Edge pixels of a rasteriser may differ a little after the camera has
    // been moved and put back.
    return e2e::countDifferentPixels(a, b, 8) < 50;
}

struct FirstViewCase : e2e::NamedRow {
    ViewpointModel (*model)();
};

const FirstViewCase firstViewCases[] = {
    {"top_level", offCentreViewpoint},
    {"in_a_transform", viewpointInTransform},
};

class SceneViewerFirstView : public testing::TestWithParam<FirstViewCase> {};

TEST_P(SceneViewerFirstView, ShowsTheMarkerWhereTheViewpointPutsItAndHGoesBackThere)
{
    const ViewpointModel model = GetParam().model();
    ViewpointRun run(model);
    expectBoxWhereTheViewpointShowsIt(run.firstPicture, Hue::red, model.viewpoints.front(), model.marker, "first");
    EXPECT_FALSE(largestBlob(run.firstPicture, Hue::blue)) << e2e::saveArtifact(run.firstPicture, "first");

    run.drag(middle, {middle.x + 110, middle.y + 70});
    ASSERT_FALSE(nearlyTheSame(run.still("turned"), run.firstPicture));
    run.input.key("h");
    const e2e::PictureWait home = e2e::waitForPicture(
        run.window, [&](const e2e::Image& picture) { return nearlyTheSame(picture, run.firstPicture); });
    EXPECT_TRUE(home) << e2e::saveArtifact(home.image, "home");
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerFirstView, testing::ValuesIn(firstViewCases), e2e::RowName());

// Which boxes a picture shows.
struct Shown {
    bool marker;
    bool blueBox;
};

Shown shown(const e2e::Image& picture)
{
    return {largestBlob(picture, Hue::red).has_value(), largestBlob(picture, Hue::blue).has_value()};
}

TEST(SceneViewerViewpoints, TheSubmenuJumpsToEachViewpointAndHGoesBackToTheFirst)
{
    const ViewpointModel model = severalViewpoints();
    ViewpointRun run(model);
    const Shown first = shown(run.firstPicture);
    ASSERT_TRUE(first.marker && first.blueBox) << e2e::saveArtifact(run.firstPicture, "first");
    EXPECT_LT(largestBlob(run.firstPicture, Hue::red)->centroidX, largestBlob(run.firstPicture, Hue::blue)->centroidX)
        << e2e::saveArtifact(run.firstPicture, "first");

    // The second Viewpoint sees the marker in front of the blue box, the
    // third the blue box in front of the marker.
    const struct {
        int entry;
        Shown expected;
    } jumps[] = {{1, {true, false}}, {2, {false, true}}};
    for (const auto& jump : jumps) {
        run.chooseSubmenuEntry(menuCorner, viewpointsEntry, jump.entry);
        const std::string name = "viewpoint-" + std::to_string(jump.entry);
        const e2e::PictureWait jumped = e2e::waitForPicture(run.window, [&](const e2e::Image& picture) {
            const Shown now = shown(picture);
            return now.marker == jump.expected.marker && now.blueBox == jump.expected.blueBox;
        });
        ASSERT_TRUE(jumped) << e2e::saveArtifact(jumped.image, name);
        expectBoxWhereTheViewpointShowsIt(run.still(name), jump.expected.marker ? Hue::red : Hue::blue,
                                          model.viewpoints[static_cast<std::size_t>(jump.entry)],
                                          jump.expected.marker ? model.marker : model.blueBox, name);
    }
    run.input.moveTo(middle);
    run.input.key("h");
    const e2e::PictureWait home = e2e::waitForPicture(
        run.window, [&](const e2e::Image& picture) { return nearlyTheSame(picture, run.firstPicture); });
    EXPECT_TRUE(home) << e2e::saveArtifact(home.image, "home");
    run.quitCleanly();
}

TEST(SceneViewerViewpoints, AViewpointLookingAwayOpensAsTheFileSaysWithALineAndVShowsAll)
{
    ViewpointRun run(viewpointLookingAway());
    const std::string line = std::filesystem::path(SCENE_VIEWER_PROGRAM).filename().string()
        + ": looking_away.wrl: the first view shows none of the scene; v shows all of it\n";
    // Said once its first frame is out.
    EXPECT_TRUE(e2e::waitUntil([&] { return run.program.standardError() == line; }, e2e::Milliseconds(5000)))
        << run.program.standardError();
    const Shown first = shown(run.firstPicture);
    EXPECT_FALSE(first.marker || first.blueBox) << e2e::saveArtifact(run.firstPicture, "first");
    run.input.moveTo(middle);
    run.input.key("v");
    const e2e::PictureWait all = e2e::waitForPicture(run.window,
                                                     [&](const e2e::Image& picture) { return shown(picture).marker; });
    EXPECT_TRUE(all) << e2e::saveArtifact(all.image, "view-all");
    run.quitCleanly("Escape", line);
}

} // namespace
