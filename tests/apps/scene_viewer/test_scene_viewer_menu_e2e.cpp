// The viewer's menu picked the way a pop-up menu is picked in one gesture:
// the right button pressed in the window, the pointer moved in steps onto an
// entry, the button released there.

#include "FacesPicture.h"
#include "ViewerRun.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// Away from the model; the viewer's window lies 100 pixels from the screen's
// corner both ways, far enough that a release measured from the wrong
// corner falls outside the menu.
constexpr e2e::Point menuCorner{560, 30};

// freeglut's menu: a border of 2 pixels, then one row per entry, as high as
// its font (18-point Helvetica, 23 pixels) and 2 more.
constexpr int menuBorder = 2;
constexpr int menuRowHeight = 25;

struct PickCase : e2e::NamedRow {
    int entry;
    // Whether a picture shows the entry's effect on faces.iv.
    std::function<bool(const e2e::Image& first, const e2e::Image& picture)> shows;
};

const PickCase pickCases[] = {
    // Without a light only the ambient term is left: a twentieth of the colour.
    {"headlight", headlightEntry,
     [](const e2e::Image&, const e2e::Image& picture) {
         return e2e::countPixels(picture, hue(Hue::red)) == 0 && e2e::countPixels(picture, hue(Hue::white)) == 0;
     }},
    // Two entries above it (the one between opens the Draw style submenu):
    // orthographic, the cube's front face shows 2.5 times as wide as the
    // ball, as wide as they are; perspective made the nearer face wider.
    {"camera_type", cameraTypeEntry,
     [](const e2e::Image&, const e2e::Image& picture) {
         const std::optional<e2e::Blob> front = largestBlob(picture, Hue::red);
         const std::optional<e2e::Blob> ball = largestBlob(picture, Hue::white);
         return front && ball && std::abs(static_cast<double>(front->bounds.width) / ball->bounds.width - 2.5) < 0.1;
     }},
};

class SceneViewerMenuPick : public testing::TestWithParam<PickCase> {};

TEST_P(SceneViewerMenuPick, PressMoveReleaseOnAnEntryPicksIt)
{
    const PickCase& row = GetParam();
    ViewerRun run({viewerTestScene("faces.iv")}, "faces.iv");
    ASSERT_FALSE(row.shows(run.firstPicture, run.firstPicture)) << e2e::saveArtifact(run.firstPicture, "first");

    run.input.moveTo(menuCorner);
    run.input.press(e2e::rightButton);
    const e2e::Window menu = e2e::Window::find(run.display, "freeglut menu");
    const e2e::Rect frame = menu.geometry();
    const e2e::Point onEntry{frame.width / 2, menuBorder + row.entry * menuRowHeight + menuRowHeight / 2};
    e2e::Input overMenu(menu);
    overMenu.glide({1, 1}, onEntry, 8);
    overMenu.release(e2e::rightButton);

    EXPECT_TRUE(e2e::waitUntil([&] { return !e2e::Window::exists(run.display.name(), "freeglut menu"); },
                               e2e::Milliseconds(10000)))
        << "the menu is still open";
    const e2e::PictureWait picked = e2e::waitForPicture(
        run.window, [&](const e2e::Image& picture) { return row.shows(run.firstPicture, picture); });
    EXPECT_TRUE(picked) << e2e::saveArtifact(picked.image, row.name);
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Entries, SceneViewerMenuPick, testing::ValuesIn(pickCases), e2e::RowName());

}
