#include "ScenePicture.h"
#include "SliderBlobs.h"

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Room around a resting bar for the few pixels that a held bar moves.
constexpr int barMargin = 8;

struct Bar {
    const char* name;
    e2e::Rect restingBounds;
    e2e::Rect area;
    int restingPixels;
    e2e::Point grab;
    e2e::Point nudge;
};

bool isWhite(const e2e::Image& image, const Bar& bar)
{
    // A bar's front faces the light; edge pixels and darker side faces may
    // cost a tenth of its pale pixels.
    return countPixels(image, isYellow, bar.area) == 0
        && countPixels(image, isPale, bar.area) * 10 >= bar.restingPixels * 9;
}

// Held: yellow over at least half of its resting size, next to no white left.
bool isYellowBar(const e2e::Image& image, const Bar& bar)
{
    return countPixels(image, isYellow, bar.area) * 2 >= bar.restingPixels
        && countPixels(image, isPale, bar.area) * 10 <= bar.restingPixels;
}

std::string colours(const std::array<Bar, 3>& bars, const e2e::Image& image)
{
    std::string text;
    for (const Bar& bar : bars) {
        const char* colour = isWhite(image, bar) ? " white; " : isYellowBar(image, bar) ? " yellow; " : " neither; ";
        text += bar.name + std::string(colour);
    }
    return text;
}

TEST(CubeSliders, OnlyTheDraggedBarTurnsYellow)
{
    e2e::VirtualDisplay display;
    e2e::StartedProgram app(display, CUBE_SLIDERS_PROGRAM, "Pelorus Chapter 15 Example 4");
    const e2e::Image& first = app.firstPicture();
    const auto sliders = findSliders(first);
    ASSERT_TRUE(sliders) << e2e::saveArtifact(first, "bars-rest");

    // Each row holds its bar a few pixels along its own axis: A to the
    // right, B up, C toward the viewer.
    const auto bar = [&](const char* name, const e2e::Blob& blob, e2e::Point nudge) {
        return Bar{name,
                   blob.bounds,
                   grown(blob.bounds, barMargin),
                   countPixels(first, isPale, blob.bounds),
                   pointOn(first, isPale, blob),
                   nudge};
    };
    const std::array<Bar, 3> bars = {
        bar("A", sliders->a, {3, 0}),
        bar("B", sliders->b, {0, -3}),
        bar("C", sliders->c, towardViewer(first, sliders->c, 3)),
    };
    // The bars' front faces meet the light head-on: white, give or take the
    // rounding of the lighting.
    for (const Bar& each : bars) {
        const e2e::Rgb face = e2e::dominantColour(first, each.restingBounds);
        EXPECT_LE(e2e::colourDistance(face, {255, 255, 255}), 8)
            << each.name << " is " << face << "; " << e2e::saveArtifact(first, "bars-rest");
    }

    for (const Bar& held : bars) {
        SCOPED_TRACE(std::string("holding ") + held.name);
        app.input().moveTo(held.grab);
        app.input().press();
        app.input().moveTo({held.grab.x + held.nudge.x, held.grab.y + held.nudge.y});
        const e2e::PictureWait during = e2e::waitForPicture(
            app.window(), [&](const e2e::Image& image) { return isYellowBar(image, held); });
        app.input().release();
        ASSERT_TRUE(during) << colours(bars, during.image) << e2e::saveArtifact(during.image, "bars-held");
        for (const Bar& other : bars) {
            if (&other != &held) {
                EXPECT_TRUE(isWhite(during.image, other))
                    << colours(bars, during.image) << e2e::saveArtifact(during.image, "bars-held");
            }
        }

        const e2e::PictureWait after = e2e::waitForPicture(
            app.window(), [&](const e2e::Image& image) { return isWhite(image, held); });
        ASSERT_TRUE(after) << colours(bars, after.image) << e2e::saveArtifact(after.image, "bars-released");
        for (const Bar& each : bars) {
            EXPECT_TRUE(isWhite(after.image, each))
                << colours(bars, after.image) << e2e::saveArtifact(after.image, "bars-released");
        }
    }
    EXPECT_EQ(app.program().standardError(), "");
}

}
