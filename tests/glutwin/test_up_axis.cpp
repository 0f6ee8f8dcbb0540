/*
 * Checks the mapping between directions and up axes with two tables. One turns the camera's up by
 * a known rotation and expects the nearest of the six signed axes; the other follows each axis to
 * its up vector and front orientation, then back to the axis.
 */
#include <glutwin/UpAxis.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Passing +y gives a camera's up and -z its line of sight, since an unrotated Inventor camera
// looks along -z with +y up.
SbVec3f turned(const SbRotation& orientation, const SbVec3f& direction)
{
    SbVec3f result;
    orientation.multVec(direction, result);
    return result;
}

struct NearestCase {
    const char* name;
    SbRotation orientation;
    UpAxis axis;
};

// The up of a camera turned so.
const NearestCase nearestCases[] = {
    {"level", SbRotation::identity(), UpAxis::plusY},
    {"looking_down_a_little", SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), -0.5f), UpAxis::plusY},
    {"a_file_with_z_up", SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), 1.4f), UpAxis::plusZ},
    {"a_file_with_minus_z_up", SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), -1.4f), UpAxis::minusZ},
    {"upside_down", SbRotation(SbVec3f(0.0f, 0.0f, 1.0f), 3.0f), UpAxis::minusY},
    {"on_its_side", SbRotation(SbVec3f(0.0f, 0.0f, 1.0f), -1.2f), UpAxis::plusX},
    // Up leans towards -x and +z, but mostly points along +y.
    {"tilted_and_turned",
     SbRotation(SbVec3f(0.0f, 0.0f, 1.0f), 0.3f) * SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), -0.4f)
         * SbRotation(SbVec3f(0.0f, 1.0f, 0.0f), 0.7f),
     UpAxis::plusY},
};

TEST(UpAxis, TheNearestIsTheCoordinateAxisNearestTheDirection)
{
    for (const NearestCase& row : nearestCases) {
        // For on_its_side, +y turned by -1.2 about z becomes about (0.93, 0.36, 0), so x wins.
        EXPECT_EQ(nearestUpAxis(turned(row.orientation, SbVec3f(0.0f, 1.0f, 0.0f))), row.axis) << row.name;
    }
}

struct FrontCase {
    const char* name;
    UpAxis axis;
    SbVec3f up;
    // Where the front view looks.
    SbVec3f direction;
};

// The z rows cannot look along -z, which is parallel to their up; they look along y, its sign
// chosen so that +x stays on the right.
const FrontCase frontCases[] = {
    {"plus_x", UpAxis::plusX, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
    {"minus_x", UpAxis::minusX, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
    {"plus_y", UpAxis::plusY, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
    {"minus_y", UpAxis::minusY, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
    {"plus_z", UpAxis::plusZ, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}},
    {"minus_z", UpAxis::minusZ, {0.0f, 0.0f, -1.0f}, {0.0f, -1.0f, 0.0f}},
};

TEST(UpAxis, TheFrontViewLooksAcrossTheAxisWithTheAxisUp)
{
    for (const FrontCase& row : frontCases) {
        const SbRotation front = frontOrientation(row.axis);
        // Exact comparison: no rotation is involved, so no rounding is allowed for.
        EXPECT_EQ(upDirection(row.axis), row.up) << row.name;
        EXPECT_TRUE(turned(front, SbVec3f(0.0f, 1.0f, 0.0f)).equals(row.up, 1e-6f)) << row.name;
        EXPECT_TRUE(turned(front, SbVec3f(0.0f, 0.0f, -1.0f)).equals(row.direction, 1e-6f)) << row.name;
        EXPECT_EQ(nearestUpAxis(row.up), row.axis) << row.name;
    }
    EXPECT_TRUE(frontOrientation(UpAxis::plusY).equals(SbRotation::identity(), 1e-6f));
}

} // namespace
