#include "ScenePicture.h"

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The cone and the slider as the picture shows them. The cone's apex and
// the slider's centre both stand at depth 0, where one world unit is the same
// number of pixels for each, so the slider's centre (at x = radius) stands as
// far from the apex's column (x = 0) as the cone's radius spans.
struct ConePicture {
    int baseWidth = 0;
    double apexX = 0;
    double sliderX = 0;
    e2e::Point grab;

    double sliderOffset() const { return sliderX - apexX; }
};

std::optional<ConePicture> measureCone(const e2e::Image& image)
{
    const auto blobs = e2e::findBlobs(image, isLit, e2e::Connectivity::Eight, 50);
    if (blobs.size() < 2) {
        return std::nullopt;
    }
    // The cone is the larger blob; the slider lies below it (the cone
    // stands 3 units up).
    const e2e::Blob& cone = blobs[0];
    const e2e::Blob& slider = blobs[1];
    if (slider.bounds.y < cone.bounds.y + cone.bounds.height) {
        return std::nullopt;
    }
    ConePicture picture;
    const e2e::Rect& box = cone.bounds;
    const PixelSpread apex = spreadOf(image, isLit, {box.x, box.y, box.width, 1});
    picture.apexX = apex.centreX;
    for (int y = box.y; y < box.y + box.height; ++y) {
        const PixelSpread row = spreadOf(image, isLit, {box.x, y, box.width, 1});
        picture.baseWidth = std::max(picture.baseWidth, row.bounds.width);
    }
    // The slider's arrows are alike at both ends.
    picture.sliderX = slider.bounds.x + (slider.bounds.width - 1) / 2.0;
    picture.grab = pointOn(image, isLit, slider);
    return picture;
}

// Edge pixels of the shaded cone and the arrows may each be one pixel in or
// out: three pixels cover both ends of a width and a centre.
constexpr double edgeTolerance = 3;

// The base is a circle seen a little from below, whose outline reaches past
// its points at depth 0, by up to 3% of its width on this camera.
double radiusTolerance(const ConePicture& picture)
{
    return edgeTolerance + 0.03 * picture.baseWidth;
}

TEST(ConeDragger, ConeRadiusFollowsTheSlider)
{
    e2e::VirtualDisplay display;
    e2e::StartedProgram app(display, CONE_DRAGGER_PROGRAM, "Pelorus Chapter 15 Example 1");
    const auto start = measureCone(app.firstPicture());
    ASSERT_TRUE(start) << e2e::saveArtifact(app.firstPicture(), "cone-start");
    EXPECT_NEAR(start->baseWidth / 2.0, start->sliderOffset(), radiusTolerance(*start))
        << "at start radius and slider x are both 1; " << e2e::saveArtifact(app.firstPicture(), "cone-start");

    // Applied one after the other; each row moves the slider to `offset`
    // pixels from where it started, which widens the cone to the right of
    // the start and narrows it to the left.
    struct Row {
        const char* name;
        int offset;
    };
    const Row rows[] = {
        {"right", 60},
        {"left", -40},
    };
    ConePicture now = *start;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int dx = static_cast<int>(std::lround(start->sliderX - now.sliderX)) + row.offset;
        app.input().drag(now.grab, {now.grab.x + dx, now.grab.y});
        const e2e::Image picture = app.stillPicture(std::string("cone-") + row.name);
        const auto measured = measureCone(picture);
        ASSERT_TRUE(measured) << e2e::saveArtifact(picture, "cone-dragged");
        now = *measured;

        // The slider follows the pointer along its own screen line.
        EXPECT_NEAR(now.sliderX - start->sliderX, row.offset, edgeTolerance)
            << e2e::saveArtifact(picture, "cone-dragged");
        EXPECT_NEAR(now.baseWidth / 2.0, now.sliderOffset(), radiusTolerance(now))
            << e2e::saveArtifact(picture, "cone-dragged");
        if (row.offset > 0) {
            EXPECT_GT(now.baseWidth, start->baseWidth + row.offset) << e2e::saveArtifact(picture, "cone-dragged");
        } else {
            EXPECT_LT(now.baseWidth, start->baseWidth + row.offset) << e2e::saveArtifact(picture, "cone-dragged");
        }
    }
    EXPECT_EQ(app.program().standardError(), "");
}

}
