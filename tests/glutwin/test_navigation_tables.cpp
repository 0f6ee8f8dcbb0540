// The examiner window's helpers that need no window: what the navigation
// machine is handed, what a drag does, the zoom's steps, when the sensor
// queues are serviced, the clipping planes and the camera states.

#include <glutwin/internal/CameraState.h>
#include <glutwin/internal/CameraZoom.h>
#include <glutwin/internal/ClippingPlanes.h>
#include <glutwin/internal/NavigationEventTable.h>
#include <glutwin/internal/SensorServiceDelay.h>

#include <GL/freeglut.h>
#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using B = SoMouseButtonEvent;
using K = SoKeyboardEvent;

// The table swaps BUTTON2 and BUTTON3 and passes the rest through. A swap undoes itself, so a
// button must be translated exactly once: middle becomes BUTTON3, and a second pass would turn it
// back into BUTTON2.
TEST(NavigationTable, ButtonsAreThoseOfTheBindingTheMachineWasWrittenFor)
{
    struct Row {
        const char* name;
        B::Button ours;
        B::Button handed;
    };
    const std::vector<Row> rows{
        {"left rotates", B::BUTTON1, B::BUTTON1},
        {"middle pans as the machine's BUTTON3", B::BUTTON2, B::BUTTON3},
        {"right is the machine's menu button", B::BUTTON3, B::BUTTON2},
        {"wheel up", B::BUTTON4, B::BUTTON4},
        {"wheel down", B::BUTTON5, B::BUTTON5},
        {"no button", B::ANY, B::ANY},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(glutwin::navigationButtonFor(row.ours), row.handed) << row.name;
    }
}

// Right Shift and right Control fold onto their left twins, so the receiver needs to know one code
// for either side. Unlike the button swap, repeating this mapping changes nothing more.
TEST(NavigationTable, KeysAreTheLeftModifiersAndOtherwiseUnchanged)
{
    struct Row {
        K::Key ours;
        K::Key handed;
    };
    const std::vector<Row> rows{
        {K::LEFT_SHIFT, K::LEFT_SHIFT},
        {K::RIGHT_SHIFT, K::LEFT_SHIFT},
        {K::LEFT_CONTROL, K::LEFT_CONTROL},
        {K::RIGHT_CONTROL, K::LEFT_CONTROL},
        {K::S, K::S},
        {K::ESCAPE, K::ESCAPE},
        {K::LEFT_ALT, K::LEFT_ALT},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(glutwin::navigationKeyFor(row.ours), row.handed) << "key " << row.ours;
    }
}

TEST(NavigationTable, DragsAreThoseOfCoinsQtExaminerViewer)
{
    using D = glutwin::NavigationDrag;
    struct Row {
        const char* name;
        // These follow the parameter order of navigationDragFor. Four bools in a row can be
        // exchanged without a compile error, so keep both orders in step.
        bool left, middle, shift, control;
        D drag;
    };
    // With the left button, no modifier turns, either one pans and both zoom. The middle button
    // pans until Control makes it zoom, and Shift makes no difference there. Modifiers without a
    // button do nothing.
    const std::vector<Row> rows{
        {"nothing held", false, false, false, false, D::none},
        {"Shift alone", false, false, true, false, D::none},
        {"left turns", true, false, false, false, D::turn},
        {"Shift+left pans", true, false, true, false, D::pan},
        {"Control+left pans", true, false, false, true, D::pan},
        {"Control+Shift+left zooms", true, false, true, true, D::zoom},
        {"middle pans", false, true, false, false, D::pan},
        {"Shift+middle pans", false, true, true, false, D::pan},
        {"Control+middle zooms", false, true, false, true, D::zoom},
        {"left and middle zoom", true, true, false, false, D::zoom},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(glutwin::navigationDragFor(row.left, row.middle, row.shift, row.control), row.drag) << row.name;
    }
}

TEST(CameraZoom, StepsByAFactorWithinLimitsThatItNeverCrosses)
{
    using glutwin::zoomedDistance;
    // The third argument is the size of the coordinates and sets the nearest distance: 3000 gives
    // 0.03, far below the result of about 2614, so the step is taken in full.
    EXPECT_DOUBLE_EQ(zoomedDistance(2889.0, 1.0 / glutwin::wheelNotchFactor, 3000.0),
                     2889.0 / glutwin::wheelNotchFactor);
    EXPECT_DOUBLE_EQ(zoomedDistance(0.002, glutwin::wheelNotchFactor, 0.001), 0.002 * glutwin::wheelNotchFactor);
    // One notch is a factor of about 1.105, so ten notches multiply the distance by e, and a notch
    // in cancels a notch out.
    EXPECT_NEAR(glutwin::wheelNotchFactor, std::exp(0.1), 1e-15);
    // The nearest: a hundred-thousandth of the coordinates, at least 1e-15.
    EXPECT_DOUBLE_EQ(zoomedDistance(0.0101, 0.5, 1000.0), 0.01);
    EXPECT_DOUBLE_EQ(zoomedDistance(0.01, 0.5, 1000.0), 0.01) << "stays at the nearest";
    // Halving gives 0.0005, below the nearest distance of 0.01. A plain clamp would return 0.01
    // and move the camera away on a zoom in, so the old distance is kept.
    EXPECT_DOUBLE_EQ(zoomedDistance(0.001, 0.5, 1000.0), 0.001) << "nearer already: no jump back out";
    // Coordinates of size zero make the relative limit zero, so the absolute floor applies:
    // 7.5e-16 is raised to 1e-15.
    EXPECT_DOUBLE_EQ(zoomedDistance(1.5e-15, 0.5, 0.0), 1e-15);
    // The farthest.
    EXPECT_DOUBLE_EQ(zoomedDistance(9e17, 2.0, 1.0), 1e18);
    // The same rule at the far end: a plain clamp would pull the camera in to 1e18 on a zoom out.
    EXPECT_DOUBLE_EQ(zoomedDistance(1e30, 2.0, 1e30), 1e30) << "farther already: no jump back in";
    // The result is still beyond 1e18 but is accepted, because the step leads back towards the
    // range.
    EXPECT_DOUBLE_EQ(zoomedDistance(1e30, 0.5, 1e30), 5e29) << "but in it goes";
    // Nothing to step from.
    EXPECT_DOUBLE_EQ(zoomedDistance(0.0, 2.0, 1.0), 0.0);
    // A zero, negative or infinite distance comes back unchanged, as does a good distance with a
    // factor that is not a number. A bad factor therefore cannot spread into the camera.
    EXPECT_DOUBLE_EQ(zoomedDistance(-1.0, 2.0, 1.0), -1.0);
    EXPECT_TRUE(std::isinf(zoomedDistance(std::numeric_limits<double>::infinity(), 0.5, 1.0)));
    EXPECT_DOUBLE_EQ(zoomedDistance(1.0, std::numeric_limits<double>::quiet_NaN(), 1.0), 1.0);
}

// The factor is exp(20 * pixels / height): 24 of 480 pixels is a twentieth, giving e. Pixels add
// while factors multiply, so the zoom does not depend on how many motion events a drag is split
// into; two moves of 12 pixels give exp(0.5) twice, again e.
TEST(CameraZoom, ADragZoomsByETheTwentiethOfTheHeight)
{
    EXPECT_NEAR(glutwin::zoomDragFactor(24.0, 480.0), std::exp(1.0), 1e-12);
    EXPECT_NEAR(glutwin::zoomDragFactor(-24.0, 480.0), std::exp(-1.0), 1e-12);
    EXPECT_NEAR(glutwin::zoomDragFactor(12.0, 480.0) * glutwin::zoomDragFactor(12.0, 480.0),
                glutwin::zoomDragFactor(24.0, 480.0), 1e-12)
        << "the same in steps as at once";
    EXPECT_DOUBLE_EQ(glutwin::zoomDragFactor(0.0, 480.0), 1.0);
    // A height of zero would otherwise be a divisor; a factor of 1 leaves the distance as it is.
    EXPECT_DOUBLE_EQ(glutwin::zoomDragFactor(24.0, 0.0), 1.0) << "no viewport, no zoom";
}

// This step keeps left and right apart, unlike navigationKeyFor, which folds them. Alt, function
// and arrow keys are reported as unknown.
TEST(NavigationTable, FreeglutModifierCodesGiveShiftAndControlOnly)
{
    struct Row {
        int glutKey;
        bool known;
        K::Key key;
    };
    const std::vector<Row> rows{
        {GLUT_KEY_SHIFT_L, true, K::LEFT_SHIFT},
        {GLUT_KEY_SHIFT_R, true, K::RIGHT_SHIFT},
        {GLUT_KEY_CTRL_L, true, K::LEFT_CONTROL},
        {GLUT_KEY_CTRL_R, true, K::RIGHT_CONTROL},
        {GLUT_KEY_ALT_L, false, K::ANY},
        {GLUT_KEY_ALT_R, false, K::ANY},
        {GLUT_KEY_F1, false, K::ANY},
        {GLUT_KEY_LEFT, false, K::ANY},
    };
    for (const Row& row : rows) {
        // The key is reset for each row, so a refused code cannot appear to yield the key of the
        // row before.
        K::Key key = K::ANY;
        EXPECT_EQ(glutwin::modifierKeyForSpecial(row.glutKey, key), row.known) << "GLUT key " << row.glutKey;
        EXPECT_EQ(key, row.key) << "GLUT key " << row.glutKey;
    }
}

TEST(SensorServiceDelay, ArmsForExactlyWhatIsPendingAndHoldsFramesTo60ASecond)
{
    // A fixed time makes the expected delays independent of the clock and of how fast the test
    // runs.
    const SbTime now(1000.0);
    struct Row {
        const char* name;
        bool delaySensor;
        bool timerSensor;
        double timerDueIn;
        double lastFrameAgo;
        int expectedMs;
    };
    // The result is in milliseconds, and -1 means that no timer is to be armed, while 0 means at
    // once. Sixty frames a second are 16.7 ms apart; the 18 ms expected right after a frame stays
    // above that, and 5 ms later 13 remain. Timer sensors are not held back for the frame, so one
    // due in 3 ms wins over the 18. Overdue times become 0 and distant ones are capped at a
    // minute.
    const std::vector<Row> rows{
        {"nothing pending", false, false, 0.0, 1.0, -1},
        {"a delay sensor long after the last frame", true, false, 0.0, 1.0, 0},
        {"a delay sensor 5 ms after a frame", true, false, 0.0, 0.005, 13},
        {"a delay sensor right after a frame", true, false, 0.0, 0.0, 18},
        {"a timer sensor due in 40 ms", false, true, 0.040, 1.0, 40},
        {"a timer sensor overdue", false, true, -0.5, 1.0, 0},
        {"a timer sensor far off", false, true, 3600.0, 1.0, 60000},
        {"the sooner of both: the frame", true, true, 0.040, 0.0, 18},
        {"the sooner of both: the timer", true, true, 0.003, 0.0, 3},
    };
    for (const Row& row : rows) {
        glutwin::PendingSensors pending;
        pending.delaySensor = row.delaySensor;
        pending.timerSensor = row.timerSensor;
        // The due time is filled in even when no timer sensor is pending. In the row right after a
        // frame it equals now, yet 18 is expected, so the flag must be tested before the time is
        // used.
        pending.timerDue = now + SbTime(row.timerDueIn);
        EXPECT_EQ(glutwin::sensorServiceDelayMs(pending, now, now - SbTime(row.lastFrameAgo)), row.expectedMs)
            << row.name;
    }
}

// A camera on the Z axis at z = 10 looking down -Z, as a default rotation does.
const SbVec3f eye(0.0f, 0.0f, 10.0f);

// From z = 10 the box's faces lie at distances 9 and 11. The planes must be strictly outside
// these, or the faces themselves could be clipped, but by less than 0.1, so that little depth
// range is wasted. Both projections give the same here.
TEST(ClippingPlanes, HoldTheWholeBoxJustBeyondItsFaces)
{
    const SbBox3f box(SbVec3f(-1.0f, -1.0f, -1.0f), SbVec3f(1.0f, 1.0f, 1.0f));
    for (const bool perspective : {true, false}) {
        glutwin::ClippingPlanes planes{};
        ASSERT_TRUE(glutwin::clippingPlanesFor(box, eye, SbRotation::identity(), perspective, planes));
        EXPECT_LT(planes.nearDistance, 9.0f);
        EXPECT_GT(planes.nearDistance, 8.9f);
        EXPECT_GT(planes.farDistance, 11.0f);
        EXPECT_LT(planes.farDistance, 11.1f);
    }
}

TEST(ClippingPlanes, FollowTheViewDirection)
{
    // Turned half round, the camera looks away from the box: nothing a
    // perspective camera can show; an orthographic one shows it behind.
    const SbBox3f box(SbVec3f(-1.0f, -1.0f, -1.0f), SbVec3f(1.0f, 1.0f, 1.0f));
    // Half a turn about Y makes the view direction +Z, so the box now spans the distances -11 to
    // -9. A perspective near plane must be positive, which leaves nothing to show, whereas an
    // orthographic camera accepts negative distances.
    const SbRotation away(SbVec3f(0.0f, 1.0f, 0.0f), static_cast<float>(M_PI));
    glutwin::ClippingPlanes planes{};
    EXPECT_FALSE(glutwin::clippingPlanesFor(box, eye, away, true, planes));
    ASSERT_TRUE(glutwin::clippingPlanesFor(box, eye, away, false, planes));
    EXPECT_LT(planes.nearDistance, -11.0f);
    EXPECT_GT(planes.farDistance, -9.0f);
}

// The eye at z = 10 is inside the box, whose depths run from -90 to 110. The negative near
// distance is replaced by at least a thousandth of the far one, here about 0.11, because depth
// precision suffers as the ratio of far to near grows. The factor 0.999 allows for float rounding.
TEST(ClippingPlanes, InsideTheBoxThePerspectiveNearPlaneStaysInFront)
{
    const SbBox3f box(SbVec3f(-100.0f, -100.0f, -100.0f), SbVec3f(100.0f, 100.0f, 100.0f));
    glutwin::ClippingPlanes planes{};
    ASSERT_TRUE(glutwin::clippingPlanesFor(box, eye, SbRotation::identity(), true, planes));
    EXPECT_GT(planes.nearDistance, 0.0f);
    EXPECT_GT(planes.farDistance, 110.0f);
    EXPECT_GE(planes.nearDistance, planes.farDistance * 0.001f * 0.999f);
}

TEST(ClippingPlanes, NoPlanesForAnEmptyBoxAndFiniteOnesForAFarFlungOne)
{
    // The odd preset shows that a refusal does not write to the result, so a caller can keep its
    // previous planes.
    glutwin::ClippingPlanes planes{-7.0f, -7.0f};
    EXPECT_FALSE(glutwin::clippingPlanesFor(SbBox3f(), eye, SbRotation::identity(), true, planes));
    EXPECT_EQ(planes.nearDistance, -7.0f) << "left alone";

    const SbBox3f huge(SbVec3f(-1e30f, -1e30f, -1e30f), SbVec3f(1e30f, 1e30f, 1e30f));
    // The depths run from 2e30 to 4e30, which a float can hold, but their squares cannot be held.
    // Working with squared lengths in float would give infinity here.
    const SbVec3f far(0.0f, 0.0f, 3e30f);
    ASSERT_TRUE(glutwin::clippingPlanesFor(huge, far, SbRotation::identity(), true, planes));
    EXPECT_TRUE(std::isfinite(planes.nearDistance));
    EXPECT_TRUE(std::isfinite(planes.farDistance));
    EXPECT_GT(planes.farDistance, planes.nearDistance);

    const SbBox3f beyondFloats(SbVec3f(-3e38f, 0.0f, 0.0f), SbVec3f(3e38f, 0.0f, 0.0f));
    // A quarter turn about Y makes the camera look along -X. From x = 3e38 the box reaches 6e38
    // deep, more than the largest float of about 3.4e38, although the box's own corners are
    // finite.
    const SbRotation sideways(SbVec3f(0.0f, 1.0f, 0.0f), static_cast<float>(M_PI / 2));
    EXPECT_FALSE(glutwin::clippingPlanesFor(beyondFloats, SbVec3f(3e38f, 0.0f, 0.0f), sideways, false, planes))
        << "a depth range beyond the floats gives no planes";
}

class CameraStateTest : public ::testing::Test {
protected:
    // Inventor must be initialised before the first node is created. This runs once, ahead of the
    // suite's first test.
    static void SetUpTestSuite() { SoDB::init(); }
};

TEST_F(CameraStateTest, SoundOnlyWhenACameraCouldBeDrawnFromIt)
{
    struct Row {
        const char* name;
        // The lambdas capture nothing, so they convert to this plain function pointer. Each one
        // spoils a fresh default state, which ties a failing row to the field it names.
        void (*spoil)(glutwin::CameraState&);
        bool sound;
    };
    const std::vector<Row> rows{
        {"the default", [](glutwin::CameraState&) {}, true},
        {"an infinite position",
         [](glutwin::CameraState& s) { s.position[0] = std::numeric_limits<float>::infinity(); }, false},
        {"a position that is not a number",
         [](glutwin::CameraState& s) { s.position[2] = std::numeric_limits<float>::quiet_NaN(); }, false},
        {"an orientation that is not a number",
         [](glutwin::CameraState& s) {
             s.orientation.setValue(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 1.0f);
         },
         false},
        {"an orientation of zero length",
         [](glutwin::CameraState& s) { s.orientation.setValue(0.0f, 0.0f, 0.0f, 0.0f); }, false},
        {"an infinite focal distance",
         [](glutwin::CameraState& s) { s.focalDistance = std::numeric_limits<float>::infinity(); }, false},
        {"a perspective near plane at the eye", [](glutwin::CameraState& s) { s.nearDistance = 0.0f; }, false},
        {"an orthographic near plane behind the eye",
         [](glutwin::CameraState& s) {
             // The view size is an angle for a perspective camera and a height for an orthographic
             // one, so it is set together with the kind. The negative near distance is sound here,
             // which matches the planes that clippingPlanesFor can return for this kind.
             s.perspective = false;
             s.viewSize = 2.0f;
             s.nearDistance = -1.0f;
         },
         true},
        {"the far plane before the near one", [](glutwin::CameraState& s) { s.farDistance = s.nearDistance; }, false},
        {"a view of no size", [](glutwin::CameraState& s) { s.viewSize = 0.0f; }, false},
        {"a height angle of half a turn", [](glutwin::CameraState& s) { s.viewSize = static_cast<float>(M_PI); },
         false},
        {"no aspect", [](glutwin::CameraState& s) { s.aspectRatio = 0.0f; }, false},
    };
    for (const Row& row : rows) {
        glutwin::CameraState state;
        row.spoil(state);
        EXPECT_EQ(state.isSound(), row.sound) << row.name;
    }
}

TEST_F(CameraStateTest, AppliedToTheOtherKindShowsAsMuchAtTheFocalDistance)
{
    auto* perspective = new SoPerspectiveCamera;
    auto* orthographic = new SoOrthographicCamera;
    // Nodes start with a reference count of zero, so a passing ref and unref elsewhere would
    // delete them. These references hold the cameras until the matching unref calls.
    perspective->ref();
    orthographic->ref();
    perspective->position.setValue(1.0f, 2.0f, 8.0f);
    perspective->focalDistance = 4.0f;
    perspective->heightAngle = static_cast<float>(M_PI / 2);

    glutwin::CameraState::of(*perspective).applyTo(*orthographic);
    EXPECT_EQ(orthographic->position.getValue(), SbVec3f(1.0f, 2.0f, 8.0f));
    EXPECT_FLOAT_EQ(orthographic->focalDistance.getValue(), 4.0f);
    // 2 * 4 * tan(45 degrees)
    EXPECT_FLOAT_EQ(orthographic->height.getValue(), 8.0f);

    auto* back = new SoPerspectiveCamera;
    back->ref();
    // The way back solves the same relation for the angle: 2 * atan(8 / (2 * 4)) is a right angle
    // again. It depends on the focal distance having been carried over with the height.
    glutwin::CameraState::of(*orthographic).applyTo(*back);
    EXPECT_FLOAT_EQ(back->heightAngle.getValue(), static_cast<float>(M_PI / 2));
    back->unref();
    perspective->unref();
    orthographic->unref();
}

}
