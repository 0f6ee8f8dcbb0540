#include "ScenePicture.h"
#include "SliderBlobs.h"

#include <e2e/e2e.h>
#include <gtest/gtest.h>

namespace {

constexpr const char* title = "Pelorus Chapter 15 Example 2";

// How the flat text moved between two pictures. The camera looks straight
// down -z through the middle of the window, so a move along x or y shifts
// the text's picture at constant size, and a move along z scales it about
// the middle of the window. `scale` is that factor and `shift` what is left
// once the scaling is taken out.
struct TextMotion {
    double scale = 1;
    double shiftX = 0;
    double shiftY = 0;
};

TextMotion textMotion(const e2e::Image& before, const e2e::Image& after)
{
    const PixelSpread from = spreadOf(before, isYellow, before.bounds());
    const PixelSpread to = spreadOf(after, isYellow, after.bounds());
    TextMotion motion;
    motion.scale = (static_cast<double>(to.bounds.width) / from.bounds.width
                    + static_cast<double>(to.bounds.height) / from.bounds.height)
        / 2;
    const double middleX = before.width() / 2.0;
    const double middleY = before.height() / 2.0;
    motion.shiftX = to.centreX - middleX - motion.scale * (from.centreX - middleX);
    motion.shiftY = to.centreY - middleY - motion.scale * (from.centreY - middleY);
    return motion;
}

std::ostream& operator<<(std::ostream& out, const TextMotion& motion)
{
    return out << "scale " << motion.scale << ", shift (" << motion.shiftX << ", " << motion.shiftY << ")";
}

// The text's edges may each be one pixel in or out, on a text about 90
// pixels high: 0.03 in scale. Its centre is good to a pixel, plus the scale's
// error times its distance from the middle (some 20 pixels): 3 pixels.
constexpr double scaleTolerance = 0.03;
constexpr double shiftTolerance = 3;
// Each drag moves the text by some 20 pixels or a tenth of its size.
constexpr double clearShift = 10;
constexpr double clearScale = 1.06;

enum class Axis { X, Y, Z };

TEST(ArrowSliders, EachSliderMovesTheTextAlongItsOwnAxisOnly)
{
    e2e::VirtualDisplay display;
    e2e::StartedProgram app(display, ARROW_SLIDERS_PROGRAM, title);

    // Applied one after the other. The camera keeps x to the right, y up and
    // z toward the viewer, and each slider points along its world axis.
    struct Row {
        const char* name;
        e2e::Blob SliderBlobs::*slider;
        Axis axis;
    };
    const Row rows[] = {
        {"A moves the text along x", &SliderBlobs::a, Axis::X},
        {"B moves the text along y", &SliderBlobs::b, Axis::Y},
        {"C moves the text along z", &SliderBlobs::c, Axis::Z},
    };
    e2e::Image before = app.firstPicture();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sliders = findSliders(before);
        ASSERT_TRUE(sliders) << e2e::saveArtifact(before, "arrows-before");
        const e2e::Blob& slider = (*sliders).*row.slider;
        const e2e::Point from = pointOn(before, isPale, slider);
        e2e::Point by;
        switch (row.axis) {
        case Axis::X: by = {30, 0}; break;
        case Axis::Y: by = {0, -30}; break;
        case Axis::Z: by = towardViewer(before, slider, 22); break;
        }
        app.input().drag(from, {from.x + by.x, from.y + by.y});
        const e2e::Image after = app.stillPicture("arrows-after");
        const TextMotion motion = textMotion(before, after);

        // Saves both pictures, only when a check fails and asks for them.
        const auto pictures = [&] {
            return e2e::saveArtifact(before, "arrows-before") + "\n" + e2e::saveArtifact(after, "arrows-after");
        };
        switch (row.axis) {
        case Axis::X:
            EXPECT_GT(motion.shiftX, clearShift) << motion << "\n" << pictures();
            EXPECT_NEAR(motion.shiftY, 0, shiftTolerance) << motion << "\n" << pictures();
            EXPECT_NEAR(motion.scale, 1, scaleTolerance) << motion << "\n" << pictures();
            break;
        case Axis::Y:
            EXPECT_LT(motion.shiftY, -clearShift) << motion << "\n" << pictures();
            EXPECT_NEAR(motion.shiftX, 0, shiftTolerance) << motion << "\n" << pictures();
            EXPECT_NEAR(motion.scale, 1, scaleTolerance) << motion << "\n" << pictures();
            break;
        case Axis::Z:
            EXPECT_GT(motion.scale, clearScale) << motion << "\n" << pictures();
            EXPECT_NEAR(motion.shiftX, 0, shiftTolerance) << motion << "\n" << pictures();
            EXPECT_NEAR(motion.shiftY, 0, shiftTolerance) << motion << "\n" << pictures();
            break;
        }
        before = after;
    }
    EXPECT_EQ(app.program().standardError(), "");
}

// A pickable box would catch every pick inside its front face, and slider C,
// which stands on the box's far side of that face, could not be taken.
TEST(ArrowSliders, BoxIsUnpickable)
{
    e2e::VirtualDisplay display;
    e2e::StartedProgram app(display, ARROW_SLIDERS_PROGRAM, title);
    const e2e::Image& first = app.firstPicture();
    const auto sliders = findSliders(first);
    ASSERT_TRUE(sliders) << e2e::saveArtifact(first, "box-first");

    // The box's top front edge, found down the middle column.
    const int middle = first.width() / 2;
    const PixelSpread column = spreadOf(first, isMagenta, {middle, 0, 1, first.height()});
    ASSERT_GT(column.count, 0) << e2e::saveArtifact(first, "box-first");
    const e2e::Point onLine{middle, column.bounds.y};
    app.input().drag(onLine, {onLine.x + 30, onLine.y + 40});

    // Slider C turns to its yellow active geometry once it takes the press;
    // by then the drag on the line has been handled too.
    app.input().moveTo(pointOn(first, isPale, sliders->c));
    app.input().press();
    const e2e::Rect nearC = grown(sliders->c.bounds, 6);
    const e2e::PictureWait held = e2e::waitForPicture(
        app.window(), [&](const e2e::Image& image) { return countPixels(image, isYellow, nearC) > 0; });
    app.input().release();
    ASSERT_TRUE(held) << "slider C never became active; " << e2e::saveArtifact(held.image, "box-c-held");

    // At rest the text is the only yellow; slider C lies well apart from it.
    const PixelSpread textFirst = spreadOf(first, isYellow, first.bounds());
    const PixelSpread textHeld = spreadOf(held.image, isYellow, grown(textFirst.bounds, 10));
    EXPECT_EQ(textHeld.count, textFirst.count) << e2e::saveArtifact(held.image, "box-c-held");
    EXPECT_EQ(textHeld.bounds, textFirst.bounds) << e2e::saveArtifact(held.image, "box-c-held");
    EXPECT_EQ(app.program().standardError(), "");
}

}
