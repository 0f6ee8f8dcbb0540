// ExaminerScene through a scene manager of its own, with no window, no
// display and no GL context: the camera is placed as an examiner window
// places it (GlutExaminerWindow's tests check the window's), and the graph
// is the manager's.

#include <glutwin/ExaminerScene.h>

#include <gtest/gtest.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoSceneManager.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

namespace {

class ExaminerSceneTest : public testing::Test {
protected:
    static void SetUpTestSuite() { SoDB::init(); }

    ExaminerSceneTest() { manager.setViewportRegion(SbViewportRegion(400, 200)); }

    // Where point lands in the camera's view, 0 to 1 across and up.
    SbVec3f onScreen(const SbVec3f& point) const
    {
        SbVec3f projected;
        view.camera()
            ->getViewVolume(manager.getViewportRegion().getViewportAspectRatio())
            .projectToScreen(point, projected);
        return projected;
    }

    SoSceneManager manager;
    ExaminerScene view{manager};
};

TEST_F(ExaminerSceneTest, PutsACameraInFrontOfASceneWithoutOneFittedToItsProportions)
{
    auto* root = new SoSeparator;
    auto* apart = new SoTranslation;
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
    for (const float corner : {-1.0f, 1.0f}) {
        const SbVec3f seen = onScreen(SbVec3f(10.0f + corner, corner, 1.0f));
        EXPECT_GT(seen[1], -0.1f);
        EXPECT_LT(seen[1], 1.1f);
    }

    manager.setViewportRegion(SbViewportRegion(200, 400));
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
    EXPECT_TRUE(view.toggleCameraType());
    EXPECT_TRUE(view.camera()->isOfType(SoPerspectiveCamera::getClassTypeId()));
    EXPECT_EQ(view.camera()->position.getValue(), SbVec3f(5.0f, 0.0f, 5.0f));
    view.goHome();
    EXPECT_EQ(view.camera()->position.getValue(), SbVec3f(0.0f, 0.0f, 30.0f));

    view.setSceneGraph(nullptr);
    EXPECT_EQ(view.scene(), nullptr);
}

} // namespace
