// A model's camera as the Viewpoint that the viewer looks through.

#include "import/ModelViewpoint.h"

#include <e2e/TableRow.h>
#include <glutwin/GlutMaster.h>
#include <gtest/gtest.h>

#include <Inventor/VRMLnodes/SoVRMLViewpoint.h>
#include <assimp/camera.h>

#include <cmath>
#include <string>

namespace {

struct ViewpointCase : e2e::NamedRow {
    aiVector3D position;
    aiVector3D lookAt;
    aiVector3D up;
    float halfHorizontalAngle;
    float aspect;
    // Where Inventor's view, down -z with y up, looks and is up once turned.
    SbVec3f direction;
    SbVec3f shownUp;
    float fieldOfView;
};

const ViewpointCase viewpointCases[] = {
    {"down_minus_z", {0, 0, 5}, {0, 0, -1}, {0, 1, 0}, 0.4f, 1.0f, {0, 0, -1}, {0, 1, 0}, 0.8f},
    {"along_x_z_up", {-5, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.4f, 1.0f, {1, 0, 0}, {0, 0, 1}, 0.8f},
    // The up vector need not be square to the direction, nor of length 1.
    {"down_and_slanted_up", {0, 5, 0}, {0, -2, 0}, {0, 1, -3}, 0.4f, 1.0f, {0, -1, 0}, {0, 0, -1}, 0.8f},
    // Wider than tall: the vertical angle is the smaller.
    {"wide",
     {0, 0, 5},
     {0, 0, -1},
     {0, 1, 0},
     0.6f,
     2.0f,
     {0, 0, -1},
     {0, 1, 0},
     2.0f * std::atan(std::tan(0.6f) / 2.0f)},
};

class ModelViewpoint : public testing::TestWithParam<ViewpointCase> {
protected:
    static void SetUpTestSuite() { GlutMaster::initInventor(); }
};

TEST_P(ModelViewpoint, LooksWhereTheCameraLooks)
{
    const ViewpointCase& row = GetParam();
    aiCamera camera;
    camera.mName = row.name;
    camera.mPosition = row.position;
    camera.mLookAt = row.lookAt;
    camera.mUp = row.up;
    camera.mHorizontalFOV = row.halfHorizontalAngle;
    camera.mAspect = row.aspect;
    SoVRMLViewpoint* viewpoint = modelViewpoint(camera);
    viewpoint->ref();
    SbVec3f direction;
    SbVec3f up;
    viewpoint->orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    viewpoint->orientation.getValue().multVec(SbVec3f(0, 1, 0), up);
    constexpr float tolerance = 1e-5f;
    EXPECT_TRUE(direction.equals(row.direction, tolerance))
        << direction[0] << " " << direction[1] << " " << direction[2];
    EXPECT_TRUE(up.equals(row.shownUp, tolerance)) << up[0] << " " << up[1] << " " << up[2];
    EXPECT_TRUE(viewpoint->position.getValue().equals(SbVec3f(row.position.x, row.position.y, row.position.z), 0.0f));
    EXPECT_NEAR(viewpoint->fieldOfView.getValue(), row.fieldOfView, tolerance);
    EXPECT_EQ(std::string(viewpoint->description.getValue().getString()), row.name);
    viewpoint->unref();
}

INSTANTIATE_TEST_SUITE_P(Table, ModelViewpoint, testing::ValuesIn(viewpointCases), e2e::RowName());

} // namespace
