#include "TurntableStep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Float arithmetic of a turn a few units from the centre.
constexpr float closeEnough = 1e-4f;

SbVec3f turned(const SbRotation& orientation, const SbVec3f& direction)
{
    SbVec3f result;
    orientation.multVec(direction, result);
    return result;
}

SbVec3f upOf(const CameraPlacement& placement)
{
    return turned(placement.orientation, SbVec3f(0.0f, 1.0f, 0.0f));
}

SbVec3f viewDirectionOf(const CameraPlacement& placement)
{
    return turned(placement.orientation, SbVec3f(0.0f, 0.0f, -1.0f));
}

void expectSameView(const CameraPlacement& a, const CameraPlacement& b, float tolerance)
{
    EXPECT_TRUE(a.position.equals(b.position, tolerance));
    EXPECT_TRUE(viewDirectionOf(a).equals(viewDirectionOf(b), tolerance));
    EXPECT_TRUE(upOf(a).equals(upOf(b), tolerance));
}

// A camera five units from the centre, tilted down a little and turned
// about its view direction, looking at the centre; its up leans towards -x
// and +z, but mostly points along +y, about which it turns.
const SbVec3f centre(1.0f, -2.0f, 0.5f);
const SbVec3f yAxis(0.0f, 1.0f, 0.0f);

CameraPlacement tiltedView()
{
    const SbRotation orientation = SbRotation(SbVec3f(0.0f, 0.0f, 1.0f), 0.3f)
        * SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), -0.4f) * SbRotation(SbVec3f(0.0f, 1.0f, 0.0f), 0.7f);
    return {centre - 5.0f * turned(orientation, SbVec3f(0.0f, 0.0f, -1.0f)), orientation};
}

TEST(TurntableStep, StepZeroIsTheFirstViewAndAFullTurnComesBackToIt)
{
    const CameraPlacement first = tiltedView();
    for (const int steps : {1, 7, 36, 3600}) {
        SCOPED_TRACE(steps);
        expectSameView(turntableStep(first, centre, yAxis, 0, steps), first, closeEnough);
        expectSameView(turntableStep(first, centre, yAxis, steps, steps), first, closeEnough);
    }
}

TEST(TurntableStep, TheSameShareOfATurnIsTheSameView)
{
    const CameraPlacement first = tiltedView();
    const CameraPlacement half = turntableStep(first, centre, yAxis, 1, 2);
    expectSameView(turntableStep(first, centre, yAxis, 2, 4), half, 0.0f);
    expectSameView(turntableStep(first, centre, yAxis, 18, 36), half, 0.0f);
    // Where a step's angle taken as step times the angle of one step would
    // round differently.
    expectSameView(turntableStep(first, centre, yAxis, 30, 36), turntableStep(first, centre, yAxis, 5, 6), 0.0f);
    expectSameView(turntableStep(first, centre, yAxis, 6, 54), turntableStep(first, centre, yAxis, 1, 9), 0.0f);
}

TEST(TurntableStep, EveryStepLooksAtTheCentreFromTheSameDistanceAndHeight)
{
    const CameraPlacement first = tiltedView();
    const SbVec3f up = yAxis;
    const float height = (first.position - centre).dot(up);
    const float lean = upOf(first).dot(up);
    constexpr int steps = 12;
    for (int step = 1; step < steps; ++step) {
        SCOPED_TRACE(step);
        const CameraPlacement view = turntableStep(first, centre, yAxis, step, steps);
        EXPECT_NEAR((view.position - centre).length(), 5.0f, closeEnough);
        EXPECT_NEAR((view.position - centre).dot(up), height, closeEnough);
        EXPECT_NEAR(upOf(view).dot(up), lean, closeEnough);
        SbVec3f towardsCentre = centre - view.position;
        towardsCentre.normalize();
        EXPECT_TRUE(viewDirectionOf(view).equals(towardsCentre, closeEnough));
        EXPECT_FALSE(view.position.equals(first.position, 0.1f));
    }
}

TEST(TurntableStep, TheSceneTurnsAnticlockwiseSeenFromAbove)
{
    // Looking down -z from +z: a quarter turn of the scene about +y brings
    // the camera to -x, looking along +x.
    const CameraPlacement first{SbVec3f(0.0f, 0.0f, 10.0f), SbRotation::identity()};
    const CameraPlacement quarter = turntableStep(first, SbVec3f(0.0f, 0.0f, 0.0f), yAxis, 1, 4);
    EXPECT_TRUE(quarter.position.equals(SbVec3f(-10.0f, 0.0f, 0.0f), closeEnough));
    EXPECT_TRUE(viewDirectionOf(quarter).equals(SbVec3f(1.0f, 0.0f, 0.0f), closeEnough));
}

} // namespace
