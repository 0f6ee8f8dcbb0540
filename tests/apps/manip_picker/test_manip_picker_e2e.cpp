#include "PickerPicture.h"

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace {

const char* const title = "Pelorus Chapter 15 Example 3";

// A manipulator's outline is hundreds of pixels; a few dozen changed ones
// near an object mean that something was drawn there.
constexpr int manipulatorPixels = 40;
// What may differ where nothing should have changed: the odd edge pixel.
constexpr int strayPixels = 5;
// Near an object: where its manipulator draws. Well away from it: where
// another object's picture would change.
constexpr double nearFraction = 0.3;
constexpr double awayFraction = 0.6;

// The picker running on a display of its own, in an empty working
// directory, so that "luxo.iv" comes from the programs' data directory; its
// first still picture and the three objects found in it.
class ManipPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = &started.window();
        input = &started.input();

        // Two equal pictures alone may both be the black of a window that
        // has not drawn yet, on a slow or busy machine.
        const e2e::PictureWait first = waitFor(
            [](const e2e::Image& image) { return picker::locateObjects(image).has_value(); });
        ASSERT_TRUE(first) << e2e::saveArtifact(first.image, "start");
        start = first.image;
        const auto found = picker::locateObjects(start);
        ASSERT_TRUE(found) << "cube, sphere and lamp not all found; " << e2e::saveArtifact(start, "start");
        layout = *found;
    }

    // The picture once it satisfies `condition` and has stopped changing.
    e2e::PictureWait waitFor(const std::function<bool(const e2e::Image&)>& condition)
    {
        const e2e::PictureWait met = e2e::waitForPicture(*window, condition);
        if (!met) {
            return met;
        }
        const e2e::PictureWait still = e2e::waitForStill(*window);
        return {still.satisfied && condition(still.image), still.image};
    }

    e2e::PictureWait waitForManipulatorNear(const picker::Shown& object)
    {
        const e2e::Rect near = picker::around(object.bounds, nearFraction);
        return waitFor(
            [&](const e2e::Image& image) { return picker::changedPixels(start, image, near) >= manipulatorPixels; });
    }

    e2e::PictureWait waitForStartPicture()
    {
        return waitFor([&](const e2e::Image& image) {
            return picker::changedPixels(start, image, image.bounds()) <= strayPixels;
        });
    }

    // A click on the background of the current picture, which deselects all.
    void clickEmptySpace()
    {
        const e2e::Image now = window->screenshot();
        const auto empty = picker::emptyPoint(now);
        ASSERT_TRUE(empty) << "no empty space; " << e2e::saveArtifact(now, "no-empty-space");
        input->click(*empty);
    }

    // Escape ends the program with status 1; nothing on standard error means
    // no message and no GL error line in the whole scenario.
    void expectCleanEnd()
    {
        input->moveTo(layout.sphere.target);
        input->key("Escape");
        e2e::Program& program = started.program();
        ASSERT_TRUE(program.waitForExit(e2e::Milliseconds(10000))) << program.describeEnd();
        EXPECT_EQ(program.exitStatus(), 1) << program.describeEnd();
        EXPECT_EQ(program.standardError(), "");
    }

    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory{"manip-picker"};
    e2e::StartedProgram started{display, MANIP_PICKER_PROGRAM, title, e2e::optionsIn(directory)};
    const e2e::Window* window = nullptr;
    e2e::Input* input = nullptr;
    e2e::Image start;
    picker::Layout layout;
};

struct ObjectRow {
    const char* name;
    picker::Shown picker::Layout::*object;
};

const ObjectRow objects[] = {
    {"cube (trackball)", &picker::Layout::cube},
    {"sphere (handle box)", &picker::Layout::sphere},
    {"lamp (transform box)", &picker::Layout::lamp},
};

} // namespace

TEST_F(ManipPicker, AClickOnAnObjectAttachesAManipulatorAroundItAloneAndAClickOnEmptySpaceRemovesIt)
{
    for (const ObjectRow& row : objects) {
        const picker::Shown& object = layout.*row.object;
        input->click(object.target);
        const e2e::PictureWait attached = waitForManipulatorNear(object);
        ASSERT_TRUE(attached) << row.name << ": no manipulator; " << e2e::saveArtifact(attached.image, "attached");
        EXPECT_LE(picker::changedPixelsOutside(start, attached.image, picker::around(object.bounds, awayFraction)),
                  strayPixels)
            << row.name << ": the picture changed away from the object; "
            << e2e::saveArtifact(attached.image, "attached");

        clickEmptySpace();
        const e2e::PictureWait removed = waitForStartPicture();
        ASSERT_TRUE(removed) << row.name << ": the manipulator stays; " << e2e::saveArtifact(removed.image, "removed");
    }
    expectCleanEnd();
}

TEST_F(ManipPicker, AShiftClickAddsAManipulatorAndAPlainClickKeepsOnlyThePickedOne)
{
    const e2e::Rect nearCube = picker::around(layout.cube.bounds, nearFraction);
    // The transform box around the lamp reaches into the right of the
    // sphere's neighbourhood; the handle box shows on the left as well.
    e2e::Rect leftOfSphere = picker::around(layout.sphere.bounds, nearFraction);
    leftOfSphere.width = layout.sphere.bounds.centre().x - leftOfSphere.x;

    input->click(layout.cube.target);
    const e2e::PictureWait cubeOnly = waitForManipulatorNear(layout.cube);
    ASSERT_TRUE(cubeOnly) << e2e::saveArtifact(cubeOnly.image, "cube");

    input->click(layout.sphere.target, e2e::leftButton, "shift");
    const e2e::PictureWait both = waitForManipulatorNear(layout.sphere);
    ASSERT_TRUE(both) << e2e::saveArtifact(both.image, "shift-sphere");
    EXPECT_LE(picker::changedPixels(cubeOnly.image, both.image, nearCube), strayPixels)
        << "the cube's trackball must stay; " << e2e::saveArtifact(both.image, "shift-sphere");
    ASSERT_GE(picker::changedPixels(start, both.image, leftOfSphere), manipulatorPixels)
        << e2e::saveArtifact(both.image, "shift-sphere");

    // Not the cube or the sphere: their manipulators now cover them, and a
    // click on a manipulator picks its dragger, not the object.
    input->click(layout.lamp.target);
    const e2e::PictureWait lampOnly = waitFor([&](const e2e::Image& image) {
        return picker::changedPixels(start, image, picker::around(layout.lamp.bounds, nearFraction))
            >= manipulatorPixels
            && picker::changedPixels(start, image, nearCube) <= strayPixels
            && picker::changedPixels(start, image, leftOfSphere) <= strayPixels;
    });
    ASSERT_TRUE(lampOnly) << "a plain click keeps other manipulators; " << e2e::saveArtifact(lampOnly.image, "lamp");

    input->click(layout.cube.target, e2e::leftButton, "shift");
    const e2e::PictureWait lampAndCube = waitForManipulatorNear(layout.cube);
    ASSERT_TRUE(lampAndCube) << e2e::saveArtifact(lampAndCube.image, "shift-cube");
    EXPECT_LE(picker::changedPixels(lampOnly.image, lampAndCube.image, picker::around(layout.lamp.bounds, 0.1)),
              strayPixels)
        << "the lamp's transform box must stay; " << e2e::saveArtifact(lampAndCube.image, "shift-cube");

    clickEmptySpace();
    const e2e::PictureWait none = waitForStartPicture();
    ASSERT_TRUE(none) << "manipulators stay after a click on empty space; " << e2e::saveArtifact(none.image, "empty");
    expectCleanEnd();
}

TEST_F(ManipPicker, AnObjectMovedByItsManipulatorStaysThereWhenDeselected)
{
    input->click(layout.sphere.target);
    const e2e::PictureWait attached = waitForManipulatorNear(layout.sphere);
    ASSERT_TRUE(attached) << e2e::saveArtifact(attached.image, "attached");

    // The handle box's front face moves the sphere in the screen's plane.
    constexpr int dragDown = 60;
    const e2e::Point to{layout.sphere.target.x, layout.sphere.target.y + dragDown};
    input->drag(layout.sphere.target, to, e2e::leftButton, 12);
    const e2e::PictureWait dragged = waitFor([&](const e2e::Image& image) {
        return picker::changedPixels(attached.image, image, image.bounds()) > manipulatorPixels;
    });
    ASSERT_TRUE(dragged) << "the drag moved nothing; " << e2e::saveArtifact(dragged.image, "dragged");

    clickEmptySpace();
    std::optional<picker::Layout> after;
    const e2e::PictureWait deselected = waitFor([&](const e2e::Image& image) {
        after = picker::locateObjects(image);
        if (!after) {
            return false;
        }
        const e2e::Rect near = picker::around(after->sphere.bounds, nearFraction);
        const int litAround = e2e::countPixels(image, picker::lit(), near)
            - e2e::countPixels(image, picker::lit(), after->sphere.bounds);
        return litAround <= strayPixels;
    });
    ASSERT_TRUE(deselected) << "the handle box stays; " << e2e::saveArtifact(deselected.image, "deselected");

    // Perspective: the face lies nearer than the sphere's centre, so the
    // sphere moves a little less than the pointer.
    const e2e::Point before = layout.sphere.bounds.centre();
    const e2e::Point now = after->sphere.bounds.centre();
    EXPECT_GE(now.y - before.y, dragDown / 2)
        << "from " << before << " to " << now << "; " << e2e::saveArtifact(deselected.image, "deselected");
    EXPECT_LE(std::abs(now.x - before.x), 10)
        << "from " << before << " to " << now << "; " << e2e::saveArtifact(deselected.image, "deselected");
    EXPECT_LE(std::abs(after->sphere.litPixels - layout.sphere.litPixels), layout.sphere.litPixels / 10)
        << "the sphere's picture should only have moved; " << e2e::saveArtifact(deselected.image, "deselected");
    for (const e2e::Rect& still : {layout.cube.bounds, layout.lamp.bounds}) {
        EXPECT_LE(picker::changedPixels(start, deselected.image, picker::around(still, 0.1)), strayPixels)
            << "the other objects stay; " << e2e::saveArtifact(deselected.image, "deselected");
    }
    expectCleanEnd();
}

TEST_F(ManipPicker, ADraggedObjectIsRedUntilTheButtonIsReleased)
{
    for (const ObjectRow& row : objects) {
        const picker::Shown& object = layout.*row.object;
        input->click(object.target);
        const e2e::PictureWait attached = waitForManipulatorNear(object);
        ASSERT_TRUE(attached) << row.name << ": no manipulator; " << e2e::saveArtifact(attached.image, "attached");

        input->moveTo(object.target);
        input->press();
        for (int step = 1; step <= 3; ++step) {
            e2e::pause(e2e::Milliseconds(30));
            input->moveTo({object.target.x + 3 * step, object.target.y + 3 * step});
        }
        const e2e::Rect near = picker::around(object.bounds, nearFraction);
        const e2e::Rect away = picker::around(object.bounds, awayFraction);
        const auto reddish = picker::reddish();
        // Most of the object turns red: its unlit and yellow parts stay as they are.
        const e2e::PictureWait red = waitFor([&](const e2e::Image& image) {
            return e2e::countPixels(image, reddish, near) >= object.litPixels * 2 / 5;
        });
        const int redElsewhere = e2e::countPixels(red.image, reddish) - e2e::countPixels(red.image, reddish, away);
        input->release();
        ASSERT_TRUE(red) << row.name << ": not red while dragged; " << e2e::saveArtifact(red.image, "held");
        EXPECT_EQ(redElsewhere, 0) << row.name << ": another object turned red; "
                                   << e2e::saveArtifact(red.image, "held");

        const e2e::PictureWait grey = waitFor(
            [&](const e2e::Image& image) { return e2e::countPixels(image, reddish) == 0; });
        ASSERT_TRUE(grey) << row.name << ": still red after release; " << e2e::saveArtifact(grey.image, "released");
        clickEmptySpace();
    }
    expectCleanEnd();
}
