// ExaminerScene through a scene manager of its own, with no window, no
// display and no GL context: the camera is placed as an examiner window
// places it (GlutExaminerWindow's tests check the window's), and the graph
// is the manager's.

#include <glutwin/ExaminerScene.h>

#include <gtest/gtest.h>

#include <Inventor/SbBox3f.h>
#include <Inventor/SbViewVolume.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoSceneManager.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The scene manager stands in for a window: tests hand the view a graph, then check the camera by
// projecting known points through it. No test renders, so results come from node fields, view
// volumes and bounding boxes.
class ExaminerSceneTest : public testing::Test {
protected:
    // Inventor must be initialised before a node or scene manager is made. gtest runs this before
    // it constructs the first fixture, and so before the members below.
    static void SetUpTestSuite() { SoDB::init(); }

    // Twice as wide as tall, so the aspect ratio is 2. It is set before a test hands over a scene,
    // because fitting depends on it.
    ExaminerSceneTest() { manager.setViewportRegion(SbViewportRegion(400, 200)); }

    // Where point lands in the camera's view, 0 to 1 across and up.
    SbVec3f onScreen(const SbVec3f& point) const
    {
        // Passing the manager's aspect ratio makes the volume follow the viewport rather than the
        // camera's own aspectRatio field. A point outside the view comes out below 0 or above 1.
        SbVec3f projected;
        view.camera()
            ->getViewVolume(manager.getViewportRegion().getViewportAspectRatio())
            .projectToScreen(point, projected);
        return projected;
    }

    // The box of the projected corners of `box`, 0 to 1 across and up.
    SbBox3f projected(const SbBox3f& box) const
    {
        SbBox3f seen;
        for (int corner = 0; corner < 8; ++corner) {
            const SbVec3f& low = box.getMin();
            const SbVec3f& high = box.getMax();
            // Each bit of corner picks the high or low end of one axis: corner 5, binary 101, is
            // high x, low y, high z. All eight are needed, since under perspective any of them may
            // be the outermost.
            seen.extendBy(onScreen(SbVec3f((corner & 1) != 0 ? high[0] : low[0], (corner & 2) != 0 ? high[1] : low[1],
                                           (corner & 4) != 0 ? high[2] : low[2])));
        }
        return seen;
    }

    SbVec3f cameraAxis(const SbVec3f& axis) const
    {
        // Turns an axis of the camera's own space into the scene's. An Inventor camera looks along
        // its -z with +y up, so those two axes give the view direction and the view's up.
        SbVec3f turned;
        view.camera()->orientation.getValue().multVec(axis, turned);
        return turned;
    }

    // Fills nine tenths of the limiting side (the viewport is twice as wide
    // as tall), centred.
    void expectTightFit(const SbBox3f& box) const
    {
        const SbBox3f seen = projected(box);
        float across = 0.0f;
        float up = 0.0f;
        float deep = 0.0f;
        seen.getSize(across, up, deep);
        // Both extents are fractions of their own side of the viewport, so the larger one belongs
        // to the side that limits the fit.
        EXPECT_NEAR(std::max(across, up), 0.9f, 1e-3f) << across << " by " << up;
        // This is the middle of the projected outline, not the projected middle of the box; under
        // perspective the two differ, because nearer corners spread further.
        EXPECT_NEAR(seen.getCenter()[0], 0.5f, 1e-3f);
        EXPECT_NEAR(seen.getCenter()[1], 0.5f, 1e-3f);
    }

    // Must stay declared before view, which is constructed from it and is destroyed first.
    SoSceneManager manager;
    ExaminerScene view{manager};
};

// A box of 1 by 2 by 3 away from the origin, without a camera.
SoSeparator* offCentreBox()
{
    // The box spans 3.5 to 4.5 in x, -2 to 0 in y and 0.5 to 3.5 in z. Three different sides make
    // a mix-up of axes show. The root is returned with no reference held, so a caller that needs
    // it beyond the view's use must ref it.
    auto* root = new SoSeparator;
    auto* apart = new SoTranslation;
    apart->translation.setValue(4.0f, -1.0f, 2.0f);
    auto* box = new SoCube;
    box->width = 1.0f;
    box->height = 2.0f;
    box->depth = 3.0f;
    // The translation has to come before the cube, as it moves only what is traversed after it.
    root->addChild(apart);
    root->addChild(box);
    return root;
}

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct FirstViewCase {
    const char* name;
    // Left empty, the up axis is not asked for, and the test expects +y.
    std::optional<UpAxis> up;
    // Degrees round the up axis; a positive angle takes the camera to its right.
    float azimuth;
    // Degrees above the level view; negative puts the camera below, looking up.
    float elevation;
    // Where the camera looks, and its up.
    SbVec3f direction;
    // This and direction must be unit vectors at right angles, since they are compared with turned
    // unit axes.
    SbVec3f cameraUp;
};

// The sine and cosine of 45 degrees.
const float halfRoot = 0.70710678f;

// Worked through for up_z_elevation_45: with +z up the level view looks along +y. Rising 45
// degrees tips that direction down to (0, 0.707, -0.707) and leans the up forward to (0, 0.707,
// 0.707).
const FirstViewCase firstViewCases[] = {
    {"as_before", std::nullopt, 0.0f, 0.0f, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}},
    {"up_y", UpAxis::plusY, 0.0f, 0.0f, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}},
    {"up_minus_y", UpAxis::minusY, 0.0f, 0.0f, {0.0f, 0.0f, -1.0f}, {0.0f, -1.0f, 0.0f}},
    {"up_z", UpAxis::plusZ, 0.0f, 0.0f, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    {"up_minus_z", UpAxis::minusZ, 0.0f, 0.0f, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
    {"up_x", UpAxis::plusX, 0.0f, 0.0f, {0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}},
    {"up_minus_x", UpAxis::minusX, 0.0f, 0.0f, {0.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 0.0f}},
    // The camera goes round to the model's right side, and looks back.
    {"azimuth_90", std::nullopt, 90.0f, 0.0f, {-1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
    {"up_z_azimuth_90", UpAxis::plusZ, 90.0f, 0.0f, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    {"up_z_azimuth_minus_90", UpAxis::plusZ, -90.0f, 0.0f, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    // The camera rises and looks down.
    {"elevation_90", std::nullopt, 0.0f, 90.0f, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
    {"up_z_elevation_45", UpAxis::plusZ, 0.0f, 45.0f, {0.0f, halfRoot, -halfRoot}, {0.0f, halfRoot, halfRoot}},
    {"up_z_both", UpAxis::plusZ, 90.0f, -45.0f, {-halfRoot, 0.0f, halfRoot}, {halfRoot, 0.0f, halfRoot}},
};

class ExaminerSceneFirstView : public ExaminerSceneTest, public testing::WithParamInterface<FirstViewCase> {};

TEST_P(ExaminerSceneFirstView, StandsTheModelOnTheAxisTurnsItAndFitsItsProjectedBox)
{
    const FirstViewCase& row = GetParam();
    ExaminerScene::FirstView first;
    first.up = row.up;
    first.azimuth = row.azimuth;
    first.elevation = row.elevation;
    view.setFirstView(first);
    SoSeparator* root = offCentreBox();
    view.setSceneGraph(root);

    EXPECT_EQ(view.upAxis(), row.up.value_or(UpAxis::plusY));
    EXPECT_TRUE(cameraAxis(SbVec3f(0.0f, 0.0f, -1.0f)).equals(row.direction, 1e-5f));
    EXPECT_TRUE(cameraAxis(SbVec3f(0.0f, 1.0f, 0.0f)).equals(row.cameraUp, 1e-5f));
    expectTightFit(view.sceneBox());
    EXPECT_FALSE(view.showsNoneOfScene());

    // View all keeps the direction, stands the view up again (unless it
    // looks along the axis) and fits it.
    const SbVec3f direction = cameraAxis(SbVec3f(0.0f, 0.0f, -1.0f));
    // The product applies the left rotation first, so the roll of 0.7 radians is about the
    // direction in scene space: it tilts the up and leaves the direction alone.
    view.camera()->orientation = view.camera()->orientation.getValue() * SbRotation(direction, 0.7f);
    const SbVec3f rolledUp = cameraAxis(SbVec3f(0.0f, 1.0f, 0.0f));
    // Also moves the camera off its fitted place, so that viewAll has to find the position again
    // and not only the roll.
    view.camera()->position = SbVec3f(100.0f, 0.0f, 0.0f);
    view.viewAll();
    // Within about 8 degrees of the axis, either way along it, the axis gives no usable up on
    // screen, so the roll is expected to stay. Of the rows only elevation_90 gets here, with a dot
    // product of -1.
    const bool alongTheAxis = std::fabs(direction.dot(upDirection(view.upAxis()))) > 0.99f;
    EXPECT_TRUE(cameraAxis(SbVec3f(0.0f, 0.0f, -1.0f)).equals(row.direction, 1e-5f));
    EXPECT_TRUE(cameraAxis(SbVec3f(0.0f, 1.0f, 0.0f)).equals(alongTheAxis ? rolledUp : row.cameraUp, 1e-5f));
    expectTightFit(view.sceneBox());
}

INSTANTIATE_TEST_SUITE_P(Table, ExaminerSceneFirstView, testing::ValuesIn(firstViewCases),
                         [](const testing::TestParamInfo<FirstViewCase>& info) { return info.param.name; });

TEST_F(ExaminerSceneTest, AnOrthographicCameraIsFittedByItsHeight)
{
    auto* root = offCentreBox();
    auto* own = new SoOrthographicCamera;
    own->position.setValue(0.0f, 0.0f, 30.0f);
    // First in the graph, because a camera affects only what is traversed after it.
    root->insertChild(own, 0);
    ExaminerScene::FirstView first;
    // Asks for a fit although the scene brings its own camera, whose view would otherwise be kept.
    first.fit = true;
    first.up = UpAxis::plusZ;
    view.setFirstView(first);
    view.setSceneGraph(root);
    EXPECT_EQ(view.camera(), own);
    EXPECT_TRUE(cameraAxis(SbVec3f(0.0f, 0.0f, -1.0f)).equals(SbVec3f(0.0f, 1.0f, 0.0f), 1e-5f));
    expectTightFit(view.sceneBox());
}

TEST_F(ExaminerSceneTest, TheScenesOwnViewIsTurnedAboutItsFocalPointAndItsUpIsTheNearestAxis)
{
    auto* root = offCentreBox();
    auto* own = new SoPerspectiveCamera;
    // Looking down -y at the box from above, -z up in the view.
    own->position.setValue(4.0f, 20.0f, 2.0f);
    // A quarter turn back about x takes the default direction -z to -y, and the default up +y to
    // -z.
    own->orientation = SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), static_cast<float>(-M_PI / 2.0));
    // From y = 20 this reaches y = -1, the centre of the box, which makes that the point to turn
    // about.
    own->focalDistance = 21.0f;
    root->insertChild(own, 0);
    ExaminerScene::FirstView first;
    first.azimuth = 90.0f;
    view.setFirstView(first);
    view.setSceneGraph(root);
    EXPECT_EQ(view.upAxis(), UpAxis::minusZ);
    // The focal point is (4, -1, 2); a quarter turn round -z takes the
    // camera to its right, +x.
    EXPECT_TRUE(own->position.getValue().equals(SbVec3f(4.0f + 21.0f, -1.0f, 2.0f), 1e-4f));
    EXPECT_TRUE(cameraAxis(SbVec3f(0.0f, 0.0f, -1.0f)).equals(SbVec3f(-1.0f, 0.0f, 0.0f), 1e-5f));
}

TEST_F(ExaminerSceneTest, AViewThatLooksAwayShowsNoneOfTheSceneAndAFitDoes)
{
    auto* root = offCentreBox();
    auto* own = new SoPerspectiveCamera;
    own->position.setValue(4.0f, -1.0f, 20.0f);
    // Half a turn about y makes the camera look along +z from z = 20, while the box ends at z =
    // 3.5 behind it.
    own->orientation = SbRotation(SbVec3f(0.0f, 1.0f, 0.0f), static_cast<float>(M_PI));
    root->insertChild(own, 0);
    // The same root is handed over twice, so the test keeps a reference of its own to hold it
    // alive throughout.
    root->ref();
    view.setSceneGraph(root);
    EXPECT_TRUE(view.showsNoneOfScene());
    view.viewAll();
    EXPECT_FALSE(view.showsNoneOfScene());

    ExaminerScene::FirstView first;
    first.fit = true;
    view.setFirstView(first);
    view.setSceneGraph(root);
    EXPECT_FALSE(view.showsNoneOfScene());
    root->unref();

    // An empty scene has no box that could be out of view, so it does not count as unseen.
    view.setSceneGraph(new SoSeparator);
    EXPECT_FALSE(view.showsNoneOfScene()) << "nothing to see";
}

struct GridCase {
    const char* name;
    UpAxis up;
};

// The minus z row covers an axis that points down its coordinate, where the foot is the box's
// maximum.
const GridCase gridCases[] = {
    {"up_y", UpAxis::plusY}, {"up_z", UpAxis::plusZ}, {"up_minus_z", UpAxis::minusZ}, {"up_x", UpAxis::plusX}};

class ExaminerSceneGrid : public ExaminerSceneTest, public testing::WithParamInterface<GridCase> {};

TEST_P(ExaminerSceneGrid, LiesAcrossTheUpAxisAtTheModelsFootAndReachesPastIt)
{
    const GridCase& row = GetParam();
    view.setSceneGraph(offCentreBox());
    // Measured before the grid is turned on, so the expected foot and sides come from the model
    // alone.
    const SbBox3f model = view.sceneBox();
    view.setUpAxis(row.up);
    SoGetBoundingBoxAction measure(manager.getViewportRegion());
    // The window's own nodes stand in front of the scene, the grid last.
    SoNode* grid = view.root()->getChild(view.root()->findChild(view.scene()) - 1);
    measure.apply(grid);
    // While off, the grid must add nothing to a bounding box.
    EXPECT_TRUE(measure.getXfBoundingBox().project().isEmpty()) << "hidden";
    view.setGrid(true);
    EXPECT_TRUE(view.isGridOn());
    measure.apply(grid);
    const SbBox3f lines = measure.getXfBoundingBox().project();
    ASSERT_FALSE(lines.isEmpty());
    // Relies on UpAxis listing the two directions of x, then y, then z in pairs: halving gives 0,
    // 1 or 2, and both z directions give 2.
    const int upIndex = static_cast<int>(row.up) / 2;
    const bool upwards = upDirection(row.up)[upIndex] > 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (axis == upIndex) {
            // With +z up the foot is at z = 0.5, with -z up at z = 3.5. The grid is flat, so both
            // its ends must lie there.
            const float foot = upwards ? model.getMin()[axis] : model.getMax()[axis];
            EXPECT_FLOAT_EQ(lines.getMin()[axis], foot);
            EXPECT_FLOAT_EQ(lines.getMax()[axis], foot);
            continue;
        }
        EXPECT_LT(lines.getMin()[axis], model.getMin()[axis]) << axis;
        EXPECT_GT(lines.getMax()[axis], model.getMax()[axis]) << axis;
        // Not far past: three sides' worth at most.
        EXPECT_LT(lines.getMax()[axis] - lines.getMin()[axis], 9.0f) << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ExaminerSceneGrid, testing::ValuesIn(gridCases),
                         [](const testing::TestParamInfo<GridCase>& info) { return info.param.name; });

TEST_F(ExaminerSceneTest, PutsACameraInFrontOfASceneWithoutOneFittedToItsProportions)
{
    auto* root = new SoSeparator;
    auto* apart = new SoTranslation;
    // The default cube is 2 wide, so it spans 9 to 11 in x; a camera aimed at the origin would
    // miss its centre.
    apart->translation.setValue(10.0f, 0.0f, 0.0f);
    root->addChild(apart);
    root->addChild(new SoCube);
    view.setSceneGraph(root);

    EXPECT_EQ(manager.getSceneGraph(), view.root());
    EXPECT_EQ(view.scene(), root);
    EXPECT_EQ(root->getNumChildren(), 2) << "the camera stays out of the program's scene";
    ASSERT_NE(view.camera(), nullptr);
    EXPECT_TRUE(view.camera()->isOfType(SoPerspectiveCamera::getClassTypeId()));
    EXPECT_FLOAT_EQ(view.camera()->aspectRatio.getValue(), 2.0f);
    const SbVec3f centre = onScreen(SbVec3f(10.0f, 0.0f, 0.0f));
    EXPECT_NEAR(centre[0], 0.5f, 1e-4f);
    EXPECT_NEAR(centre[1], 0.5f, 1e-4f);
    // Two opposite corners of the face nearest the camera, (9, -1, 1) and (11, 1, 1), with a tenth
    // of the height as slack.
    for (const float corner : {-1.0f, 1.0f}) {
        const SbVec3f seen = onScreen(SbVec3f(10.0f + corner, corner, 1.0f));
        EXPECT_GT(seen[1], -0.1f);
        EXPECT_LT(seen[1], 1.1f);
    }

    manager.setViewportRegion(SbViewportRegion(200, 400));
    // The new ratio, 200 / 400, is checked after this explicit call, which follows the change of
    // viewport.
    view.fitCameraToViewport();
    EXPECT_FLOAT_EQ(view.camera()->aspectRatio.getValue(), 0.5f);
}

TEST_F(ExaminerSceneTest, DrivesTheScenesOwnCameraAsTheFileSetItAndPlacesIt)
{
    auto* root = new SoSeparator;
    auto* own = new SoOrthographicCamera;
    own->position.setValue(0.0f, 0.0f, 30.0f);
    root->addChild(own);
    root->addChild(new SoCube);
    view.setSceneGraph(root);
    EXPECT_EQ(view.camera(), own);
    EXPECT_EQ(own->position.getValue(), SbVec3f(0.0f, 0.0f, 30.0f)) << "not refitted";

    const SbRotation turned(SbVec3f(0.0f, 1.0f, 0.0f), 1.0f);
    view.placeCamera(SbVec3f(5.0f, 0.0f, 5.0f), turned);
    EXPECT_EQ(own->position.getValue(), SbVec3f(5.0f, 0.0f, 5.0f));
    EXPECT_TRUE(own->orientation.getValue().equals(turned, 1e-6f));
    // From here the checks go through view.camera(), since the perspective camera is a different
    // node from own.
    EXPECT_TRUE(view.toggleCameraType());
    EXPECT_TRUE(view.camera()->isOfType(SoPerspectiveCamera::getClassTypeId()));
    EXPECT_EQ(view.camera()->position.getValue(), SbVec3f(5.0f, 0.0f, 5.0f));
    // Home is the view the scene came with, and it must outlast both the move and the change of
    // camera type.
    view.goHome();
    EXPECT_EQ(view.camera()->position.getValue(), SbVec3f(0.0f, 0.0f, 30.0f));

    view.setSceneGraph(nullptr);
    EXPECT_EQ(view.scene(), nullptr);
}

} // namespace
