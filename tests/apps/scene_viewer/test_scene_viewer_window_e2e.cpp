// The viewer's window: where and how large it opens, and how it ends.

#include "ViewerRun.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char* const shippedScene = "viewer_default.iv";

struct GeometryCase : e2e::NamedRow {
    std::vector<std::string> arguments;
    e2e::Rect window;
};

// The display is 1280 x 1024. freeglut takes a size that -geometry leaves
// out, or cannot read, as 0, and X refuses a window of that size: the
// viewer keeps its default size there.
const GeometryCase geometryCases[] = {
    {"default", {}, {100, 100, 640, 480}},
    {"size_and_position", {"-geometry", "320x240+30+40"}, {30, 40, 320, 240}},
    {"size_only", {"-geometry", "320x240"}, {100, 100, 320, 240}},
    {"position_only", {"-geometry", "+30+40"}, {30, 40, 640, 480}},
    {"from_the_bottom_right", {"-geometry", "320x240-10-20"}, {950, 764, 320, 240}},
    {"after_the_file",
     {std::string(GLUTWIN_DATA_DIR) + "/" + shippedScene, "-geometry", "300x200+0+0"},
     {0, 0, 300, 200}},
    {"zero_size", {"-geometry", "0x0+5+5"}, {5, 5, 640, 480}},
    {"malformed", {"-geometry", "wide"}, {100, 100, 640, 480}},
    {"trailing_junk", {"-geometry", "320x240+30+40px"}, {100, 100, 640, 480}},
};

class SceneViewerGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(SceneViewerGeometry, OpensTheWindowWhereAndAsLargeAsGlutTookIt)
{
    const GeometryCase& row = GetParam();
    ViewerRun run(row.arguments, shippedScene);
    EXPECT_EQ(run.window.geometry(), row.window);
    // The scene is drawn into the whole window: its objects stand in the
    // middle of the picture.
    EXPECT_EQ(run.firstPicture.width(), row.window.width);
    EXPECT_EQ(run.firstPicture.height(), row.window.height);
    const e2e::Rect middle{row.window.width / 4, row.window.height / 4, row.window.width / 2, row.window.height / 2};
    EXPECT_GT(e2e::countPixels(run.firstPicture, e2e::isNot(e2e::near({0, 0, 0}, 10)), middle),
              middle.width * middle.height / 4)
        << e2e::saveArtifact(run.firstPicture, "first");
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerGeometry, testing::ValuesIn(geometryCases), e2e::RowName());

struct CloseCase : e2e::NamedRow {
    std::function<void(ViewerRun&)> close;
};

const CloseCase closeCases[] = {
    {"escape", [](ViewerRun& run) { run.quitCleanly("Escape"); }},
    {"q", [](ViewerRun& run) { run.quitCleanly("q"); }},
    {"menu_close_window",
     [](ViewerRun& run) {
         run.chooseMenuEntry({560, 30}, closeWindowEntry);
         run.expectCleanEnd("the menu's Close window");
     }},
    {"window_manager",
     [](ViewerRun& run) {
         e2e::sendWindowManagerClose(run.display.name(), run.window.id());
         run.expectCleanEnd("WM_DELETE_WINDOW");
     }},
    {"another_client_destroys_the_window",
     [](ViewerRun& run) {
         e2e::runChecked({"xdotool", "windowclose", std::to_string(run.window.id())}, run.display.name());
         run.expectCleanEnd("xdotool windowclose");
     }},
};

class SceneViewerClose : public testing::TestWithParam<CloseCase> {};

// A viewer closed on purpose has done its job: status 0, so that
// `scene_viewer model.iv && next-step` goes on.
TEST_P(SceneViewerClose, EndsWithStatusZero)
{
    ViewerRun run({}, shippedScene);
    GetParam().close(run);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerClose, testing::ValuesIn(closeCases), e2e::RowName());

} // namespace
