/*
 * Tests a GLUT examiner window from the outside: a case hands it a scene, feeds it input by
 * calling the GlutMaster callbacks directly, lets the GLUT loop run, and then checks the camera,
 * the pixels drawn, or the frames and timers counted. The fixture ExaminerWindow owns the window
 * and supplies the gestures and the pixel readers; fixtures derived from it repeat checks over
 * tables of scales, viewpoints, draw styles and odd scenes. Modifier keys reach the window by two
 * ways, the special key callbacks and reportedModifiers. Order matters throughout: show the scene,
 * let it settle, note the values, act, let frames run, and then compare.
 */
#include "GlutTestLoop.h"
#include "MenuCreationCount.h"
#include "ProbedExaminerWindow.h"
#include "ServiceTimerCount.h"
#include "ViewpointModels.h"

#include <glutwin/GlutMaster.h>
#include <glutwin/internal/ViewpointCamera.h>

#include <GL/freeglut.h>
#include <Inventor/SbViewVolume.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/VRMLnodes/SoVRMLViewpoint.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/draggers/SoTranslate1Dragger.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoEventCallback.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoPointSet.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoTranslation.h>
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using glutwin_test::keepRegistryOpen;
using glutwin_test::pumpFor;
using glutwin_test::pumpUntil;
using namespace std::chrono_literals;

// freeglut answers glutGetModifiers only inside its own input callbacks, and
// these tests call the dispatcher's callbacks directly; this definition takes
// the place of freeglut's, so each case chooses the modifier keys that "GLUT
// reports".
static int reportedModifiers = 0;
// Matches the C declaration in freeglut.h. It holds no key state of its own: whatever a test put
// into reportedModifiers is the answer until the test changes it, also for callbacks that the loop
// itself delivers while it is pumped.
extern "C" int glutGetModifiers(void)
{
    return reportedModifiers;
}

namespace {

// The side of the window in pixels. The drags below use plain pixel numbers that count on it: 60
// and 140, for instance, are -0.4 and 0.4 of the way from the middle to the edges only if the side
// is 200.
constexpr int size = ProbedExaminerWindow::size;
// Integer half: with an even side there is no middle pixel, and this is the one just right of and
// below the true centre.
constexpr int middle = size / 2;

// The material goes in before the shape, because a separator is traversed in order and a material
// acts on what follows it. Diffuse alone is set; ambient keeps Coin's default, so a face turned
// from the light is not quite black. The node comes back with a reference count of zero, for the
// taker to hold.
SoSeparator* inRed(SoNode* shape)
{
    auto* root = new SoSeparator;
    auto* red = new SoMaterial;
    red->diffuseColor.setValue(1.0f, 0.0f, 0.0f);
    root->addChild(red);
    root->addChild(shape);
    return root;
}

// A default SoCube is 2 units wide, so it spans -1 to 1 on each axis and its front face lies at z
// = 1. The scene has no camera, which leaves the window to insert one.
SoSeparator* redCube()
{
    return inRed(new SoCube);
}

// An infinity or a NaN in one component is enough to fail. A plain range comparison on its own
// could miss a NaN, since it compares false with everything.
bool finite(const SbVec3f& v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// Looks at the stored quaternion rather than at an axis and angle worked out from it, so that
// nothing but the camera's own value is judged.
bool finite(const SbRotation& r)
{
    float q[4];
    r.getValue(q[0], q[1], q[2], q[3]);
    return std::isfinite(q[0]) && std::isfinite(q[1]) && std::isfinite(q[2]) && std::isfinite(q[3]);
}

// googletest makes a new fixture object for each test, so a case starts with a window of its own.
// The modifier word is global and outlasts a case. The gestures pause between their callbacks as a
// hand would, because a drag turns the view when a frame is drawn and not in the motion callback
// itself.
class ExaminerWindow : public ::testing::Test {
protected:
    // Clearing the modifiers here, and not just at the end of the cases that set them, keeps a
    // case that stopped at a failed ASSERT from leaving Shift or Control down for the next one.
    void SetUp() override
    {
        keepRegistryOpen();
        reportedModifiers = 0;
        window = std::make_unique<ProbedExaminerWindow>();
    }

    // glGetError needs a current context, so the window is made current first and destroyed last.
    // If a case has swapped the pointer for another window, that other one is checked.
    void TearDown() override
    {
        glutSetWindow(window->id());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the scenario left a GL error behind";
        window.reset();
    }

    // Hands the window a scene and lets it map, reshape and draw.
    void show(SoNode* root)
    {
        window->setSceneGraph(root);
        // A failed ASSERT returns from show alone, not from the test that called it. A counter
        // that is already above zero ends this wait at once, so for a second scene in the same
        // test it is settle that lets the new frames come.
        ASSERT_TRUE(pumpUntil([&] { return window->displays > 0; }));
        settle();
    }

    // Lets whatever is pending run out: until 150 ms pass without a frame
    // (on a loaded machine a frame due may come late), or 2 s at most for a
    // view that spins.
    void settle()
    {
        // 13 rounds of 150 ms make 1.95 s, the bound given above. The condition itself pumps and
        // counts, so the body stays empty; a round without a frame ends the loop.
        for (int round = 0; round < 13 && displaysDuring(150ms) > 0; ++round) {
        }
    }

    // Asks the window afresh at each call, because toggling the camera type or showing another
    // scene can put a different node in place. It dereferences without a check, so a scene has to
    // be shown first.
    SoCamera& camera() { return *window->getCamera(); }

    // A GLUT callback has no window argument and works on the current window, so that is set
    // before each call. Coordinates are pixels from the top-left corner, with y growing downwards.
    void press(int button, int x, int y)
    {
        glutSetWindow(window->id());
        GlutMaster::mouseCallback(button, GLUT_DOWN, x, y);
    }

    void release(int button, int x, int y)
    {
        glutSetWindow(window->id());
        GlutMaster::mouseCallback(button, GLUT_UP, x, y);
    }

    // Takes GLUT_ENTERED or GLUT_LEFT, as GLUT's entry callback does. It matters to the menus,
    // which are made on the first entry.
    void enter(int state)
    {
        glutSetWindow(window->id());
        GlutMaster::entryCallback(state);
    }

    // Stands for GLUT's motion callback, which reports movement with a button held, so a press
    // should come before it.
    void moveTo(int x, int y)
    {
        glutSetWindow(window->id());
        GlutMaster::motionCallback(x, y);
    }

    // Down and up at the middle of the window. The character is passed as it is: for Shift and h
    // the caller passes 'H' and sets reportedModifiers as well.
    void typeKey(unsigned char key)
    {
        glutSetWindow(window->id());
        GlutMaster::keyboardCallback(key, middle, middle);
        GlutMaster::keyboardUpCallback(key, middle, middle);
    }

    // A drag in steps a few milliseconds apart, as a hand would make it; the
    // release comes where the pointer stopped, so nothing spins.
    void drag(int button, int fromX, int fromY, int toX, int toY)
    {
        press(button, fromX, fromY);
        constexpr int steps = 8;
        for (int step = 1; step <= steps; ++step) {
            pumpFor(5ms);
            // Multiplying before dividing keeps the integer steps even and makes the last one land
            // exactly on the target: from 60 to 140 they are 70, 80 and so on up to 140.
            moveTo(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
        }
        // The pause is what tells this from fling: the pointer has been at rest for a while when
        // the button comes up, so the release starts no spin.
        pumpFor(150ms);
        release(button, toX, toY);
        settle();
    }

    // Moves in steps a few milliseconds apart, a button held.
    void moveAlong(int fromX, int fromY, int toX, int toY)
    {
        // Neither presses, releases nor settles, so that a caller can change keys or buttons
        // between two stretches of one drag. The last move may still be waiting for a frame on
        // return; pump before reading the camera.
        constexpr int steps = 8;
        for (int step = 1; step <= steps; ++step) {
            pumpFor(5ms);
            moveTo(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
        }
    }

    // A drag with the special keys glutKeys held, which GLUT reports as
    // modifiers.
    void dragWith(int button, const std::vector<int>& glutKeys, int modifiers, int fromX, int fromY, int toX, int toY)
    {
        // Reports the keys in both ways a real keyboard would: by a special key callback for each
        // and by the modifier word. They go down before the press and come up after drag has
        // settled, so the whole gesture runs with them held.
        glutSetWindow(window->id());
        for (const int key : glutKeys) {
            GlutMaster::specialCallback(key, fromX, fromY);
        }
        reportedModifiers = modifiers;
        drag(button, fromX, fromY, toX, toY);
        reportedModifiers = 0;
        glutSetWindow(window->id());
        for (const int key : glutKeys) {
            GlutMaster::specialUpCallback(key, toX, toY);
        }
    }

    // A drag released while the pointer still moves.
    void fling(int fromX, int toX)
    {
        // From 60 to 140 the moves are 73, 86, 100, 113, 126 and 140, one every 8 ms or so, and
        // the release follows the last without a pause. There is no settle at the end: on a
        // spinning view it would wait out its full two seconds.
        press(GLUT_LEFT_BUTTON, fromX, middle);
        constexpr int steps = 6;
        for (int step = 1; step <= steps; ++step) {
            pumpFor(8ms);
            moveTo(fromX + (toX - fromX) * step / steps, middle);
        }
        release(GLUT_LEFT_BUTTON, toX, middle);
    }

    // freeglut reports the wheel as buttons, 3 for up and 4 for down, with a press and a release
    // for each notch. Positive counts go up, which zooms in. Since it ends with settle, a caller
    // sees the view after the frames that the notches caused.
    void wheel(int notches)
    {
        const int button = notches > 0 ? 3 : 4;
        for (int i = 0; i < std::abs(notches); ++i) {
            press(button, middle, middle);
            release(button, middle, middle);
        }
        settle();
    }

    // Draws a frame into the back buffer and reads the pixel at (x, y),
    // counted from the top-left corner.
    std::array<int, 3> drawnPixel(int x, int y)
    {
        glutSetWindow(window->id());
        window->handleDisplay();
        unsigned char rgb[3] = {0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        // OpenGL counts rows from the bottom, so row y from the top is size - 1 - y: the top row,
        // 0, is read at size - 1. This relies on the window being size pixels high, so it does not
        // suit a window made taller.
        glReadPixels(x, size - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }

    // Draws a frame and counts, in the square of side `side` around (x, y)
    // (from the top-left corner), the pixels whose red is above `above`.
    int redPixelsAround(int x, int y, int side, int above)
    {
        glutSetWindow(window->id());
        window->handleDisplay();
        std::vector<unsigned char> rgb(static_cast<std::size_t>(side * side * 3));
        // Without this, rows are padded to a multiple of 4 bytes. A square of side 9 has rows of
        // 27 bytes; padded to 28, nine of them would run past the end of the 243 bytes reserved
        // here.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        // glReadPixels wants the lower-left corner. For y = 100 and side 40 in a window 200 high
        // that is row 200 - 1 - 100 - 20 = 79, so rows 79 to 118 are read. The square has to lie
        // inside the window, as pixels outside it are undefined.
        glReadPixels(x - side / 2, size - 1 - y - side / 2, side, side, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        int count = 0;
        for (std::size_t i = 0; i < rgb.size(); i += 3) {
            // Looks at the first byte of each RGB triple and ignores the others, so a white pixel
            // counts as well. The scenes that use this hold red shapes, which makes the level of
            // red a measure of how brightly they are lit.
            count += rgb[i] > above ? 1 : 0;
        }
        return count;
    }

    int displaysDuring(std::chrono::milliseconds duration)
    {
        return glutwin_test::growthDuring(window->displays, duration);
    }

    // The helpers reach the window through this pointer at each call, so after a case swaps in
    // another window they act on that one.
    std::unique_ptr<ProbedExaminerWindow> window;
};

// The orthographic camera comes first and a perspective one after it, which tells taking the first
// camera of either kind from looking for a perspective one. The position and height are unlike a
// fitted view, so a refit would show.
TEST_F(ExaminerWindow, DrivesTheFirstCameraOfTheSceneAsTheFileSetIt)
{
    auto* root = new SoSeparator;
    auto* first = new SoOrthographicCamera;
    first->position.setValue(0.0f, 0.0f, 30.0f);
    first->height = 10.0f;
    root->addChild(first);
    root->addChild(new SoPerspectiveCamera);
    root->addChild(new SoCube);
    show(root);
    EXPECT_EQ(window->getCamera(), first);
    EXPECT_EQ(first->position.getValue(), SbVec3f(0.0f, 0.0f, 30.0f)) << "not refitted";
    EXPECT_FLOAT_EQ(first->height.getValue(), 10.0f);
    EXPECT_EQ(window->getSceneGraph()->getTypeId(), SoSeparator::getClassTypeId());
    EXPECT_EQ(root->getNumChildren(), 3) << "nothing inserted into the program's scene";
}

TEST_F(ExaminerWindow, InsertsAPerspectiveCameraFittedToTheWholeScene)
{
    auto* root = redCube();
    auto* apart = new SoTranslation;
    // Acts on what follows it in the separator: the first cube stays at -1 to 1, the second spans
    // 5 to 7. The whole scene therefore reaches from -1 to 7 and its centre is x = 3.
    apart->translation.setValue(6.0f, 0.0f, 0.0f);
    root->addChild(apart);
    root->addChild(new SoCube);
    show(root);
    SoCamera* inserted = window->getCamera();
    ASSERT_NE(inserted, nullptr);
    EXPECT_TRUE(inserted->isOfType(SoPerspectiveCamera::getClassTypeId()));
    // Material, cube, translation and second cube: the four that the test put there.
    EXPECT_EQ(root->getNumChildren(), 4) << "the camera stays out of the program's scene";
    // Both cubes (x from -1 to 7) lie inside the view; Coin's fit lets the
    // nearest corners reach a little past the edges.
    const SbViewVolume volume = inserted->getViewVolume(1.0f);
    // projectToScreen gives 0 to 1 across the view, so the bounds of -0.05 and 1.05 allow a corner
    // to stick out by a twentieth of the width or height. A camera fitted to the first cube alone
    // would fail at x = 7.
    for (const SbVec3f corner : {SbVec3f(-1, -1, 1), SbVec3f(7, 1, 1), SbVec3f(-1, 1, -1), SbVec3f(7, -1, -1)}) {
        SbVec3f projected;
        volume.projectToScreen(corner, projected);
        EXPECT_GT(projected[0], -0.05f);
        EXPECT_LT(projected[0], 1.05f);
        EXPECT_GT(projected[1], -0.05f);
        EXPECT_LT(projected[1], 1.05f);
    }
    SbVec3f centre;
    volume.projectToScreen(SbVec3f(3.0f, 0.0f, 0.0f), centre);
    EXPECT_NEAR(centre[0], 0.5f, 0.01f) << "the scene's centre is in the middle";
    EXPECT_GT(drawnPixel(middle / 3, middle)[0], 200) << "the red cube is drawn on the left";
    // The middle of the view is x = 3, in the gap between 1 and 5. Red of exactly 0 shows that the
    // background is drawn there.
    EXPECT_EQ(drawnPixel(middle, middle)[0], 0) << "nothing between the cubes";
}

TEST_F(ExaminerWindow, TheSameSceneHandedOverAgainStaysWhole)
{
    SoSeparator* root = redCube();
    show(root);
    // The window already holds this node with the one reference there is. It has to take hold of
    // the new scene before it lets the old one go; the other way round, the count would reach zero
    // and destroy the scene just handed over.
    window->setSceneGraph(root);
    EXPECT_EQ(root->getNumChildren(), 2);
    EXPECT_GT(drawnPixel(middle, middle)[0], 200);
    EXPECT_EQ(root->getRefCount(), 1) << "held once, by the viewer's root";
}

TEST_F(ExaminerWindow, TheViewCountsAsMovedOnceTheUserMovesItOrItSpinsButNotForANewShape)
{
    auto* root = redCube();
    auto* viewpoint = new SoVRMLViewpoint;
    viewpoint->position.setValue(0.0f, 0.0f, 8.0f);
    root->insertChild(viewpoint, 0);
    show(root);
    EXPECT_FALSE(window->isViewMoved());
    // Taller than wide: the Viewpoint's field of view now spans the width,
    // and the camera's height angle grows.
    const float heightAngle = static_cast<SoPerspectiveCamera&>(camera()).heightAngle.getValue();
    glutSetWindow(window->id());
    glutReshapeWindow(size, 2 * size);
    ASSERT_TRUE(pumpUntil([&] { return window->getViewportRegion().getWindowSize()[1] == 2 * size; }));
    // Makes sure that the reshape really changed a field of the camera. Without that, the next
    // check, that the view does not count as moved, would prove nothing.
    ASSERT_GT(static_cast<SoPerspectiveCamera&>(camera()).heightAngle.getValue(), heightAngle);
    EXPECT_FALSE(window->isViewMoved()) << "a new shape of the window";
    drag(GLUT_LEFT_BUTTON, 40, 60, 150, 120);
    EXPECT_TRUE(window->isViewMoved()) << "turned";
    window->setSceneGraph(redCube());
    EXPECT_FALSE(window->isViewMoved()) << "a new scene";
    // Asks while the view is still spinning, without a settle, so the answer must be true during
    // the motion and not just once it has ended.
    fling(20, 180);
    EXPECT_TRUE(window->isViewMoved()) << "spinning";
}

TEST_F(ExaminerWindow, ANewSceneInPlaceKeepsTheCameraAndItsKindAndTakesItsOwnHome)
{
    show(redCube());
    // Changing to an orthographic camera first makes a kept camera recognisable: a window that
    // started afresh with this scene would come up with a perspective one, as it does for any
    // scene here without a camera.
    window->toggleCameraType();
    drag(GLUT_LEFT_BUTTON, 40, 60, 150, 120);
    const SbVec3f position = camera().position.getValue();
    const SbRotation orientation = camera().orientation.getValue();
    const float height = static_cast<SoOrthographicCamera&>(camera()).height.getValue();
    auto* bigger = new SoCube;
    bigger->width = 8.0f;
    // The counterpart of setSceneGraph, which starts over with a new view. Here position,
    // orientation and height are compared exactly, so even a refit that came out nearly the same
    // would be noticed.
    window->replaceSceneGraph(inRed(bigger));
    ASSERT_TRUE(camera().isOfType(SoOrthographicCamera::getClassTypeId()));
    EXPECT_EQ(camera().position.getValue(), position);
    EXPECT_EQ(camera().orientation.getValue(), orientation);
    EXPECT_FLOAT_EQ(static_cast<SoOrthographicCamera&>(camera()).height.getValue(), height);
    EXPECT_TRUE(window->isViewMoved());
    // Home is the new scene's fit, from the front, farther out for the
    // wider box.
    typeKey('h');
    EXPECT_TRUE(camera().orientation.getValue().equals(SbRotation::identity(), 1e-6f));
    // The first cube is centred on the origin, so the old position's length is its distance. After
    // h the camera looks straight along -z, so its z is the new distance, and the box 8 wide needs
    // a larger one.
    EXPECT_GT(camera().position.getValue()[2], position.length());
}

TEST_F(ExaminerWindow, HeadlightLightsWhatTheCameraSeesFromAnySide)
{
    show(redCube());
    EXPECT_TRUE(window->isHeadlightOn());
    EXPECT_GT(drawnPixel(middle, middle)[0], 200) << "the face towards the camera is lit";

    // Round to the back of the cube: a light fixed in the world would leave
    // this face dark.
    camera().orientation.setValue(SbVec3f(0.0f, 1.0f, 0.0f), static_cast<float>(M_PI));
    // Together with the half turn this puts the camera as far behind the cube as it was in front,
    // looking along +z. The middle pixel then shows the back face.
    camera().position.setValue(0.0f, 0.0f, -camera().position.getValue()[2]);
    EXPECT_GT(drawnPixel(middle, middle)[0], 200) << "the headlight followed the camera";

    window->setHeadlight(false);
    EXPECT_FALSE(window->isHeadlightOn());
    // With Coin's default ambient colour and ambient light, 0.2 each, a face lit by nothing else
    // comes out at 0.04, about 10 of 255. The bound of 80 is well above that and well below a lit
    // face.
    EXPECT_LT(drawnPixel(middle, middle)[0], 80) << "only the ambient light is left";
    window->setHeadlight(true);
    EXPECT_GT(drawnPixel(middle, middle)[0], 200);
}

TEST_F(ExaminerWindow, ButtonsAndWheelNavigateAsTheMachineDefinesThem)
{
    show(redCube());
    // States for each gesture all three kinds of change, wanted or not. A left drag moves the
    // camera as well as turning it, since it orbits the focal point, while the distance to that
    // point stays as it was.
    struct Row {
        const char* name;
        std::function<void()> act;
        bool turns;
        bool moves;
        bool changesDistance;
    };
    const std::vector<Row> rows{
        {"left drag rotates", [&] { drag(GLUT_LEFT_BUTTON, 60, middle, 140, middle); }, true, true, false},
        {"middle drag pans", [&] { drag(GLUT_MIDDLE_BUTTON, 60, middle, 140, 120); }, false, true, false},
        {"wheel up dollies in", [&] { wheel(3); }, false, true, true},
        {"wheel down dollies out", [&] { wheel(-3); }, false, true, true},
    };
    for (const Row& row : rows) {
        const SbVec3f position = camera().position.getValue();
        const SbRotation orientation = camera().orientation.getValue();
        const float distance = camera().focalDistance.getValue();
        row.act();
        // The left side reads as "changed", so comparing it with the flag fails both for a change
        // that is missing and for one that should not be there.
        EXPECT_EQ(!camera().orientation.getValue().equals(orientation, 1e-6f), row.turns) << row.name;
        EXPECT_EQ(!camera().position.getValue().equals(position, 1e-5f), row.moves) << row.name;
        EXPECT_EQ(std::abs(camera().focalDistance.getValue() - distance) > 1e-4f, row.changesDistance) << row.name;
    }
}

TEST_F(ExaminerWindow, ShiftAndControlSwitchTheLeftDragToPanAndZoomWhileTheyAreHeld)
{
    show(redCube());
    struct Row {
        const char* name;
        std::vector<int> glutKeys;
        int modifiers;
        bool changesDistance;
    };
    const std::vector<Row> rows{
        {"Shift pans", {GLUT_KEY_SHIFT_L}, GLUT_ACTIVE_SHIFT, false},
        {"right Shift pans", {GLUT_KEY_SHIFT_R}, GLUT_ACTIVE_SHIFT, false},
        {"Control pans", {GLUT_KEY_CTRL_L}, GLUT_ACTIVE_CTRL, false},
        {"right Control pans", {GLUT_KEY_CTRL_R}, GLUT_ACTIVE_CTRL, false},
        {"Control and Shift zoom", {GLUT_KEY_CTRL_L, GLUT_KEY_SHIFT_L}, GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT, true},
    };
    // Drifts 3 pixels to the right at each step and ends at middle + 18, which is where the
    // release below comes. The second call starts again at middle + 3; the jump back is one more
    // move of the same drag.
    auto dragOn = [&](int fromY, int toY) {
        for (int step = 1; step <= 6; ++step) {
            pumpFor(5ms);
            moveTo(middle + step * 3, fromY + (toY - fromY) * step / 6);
        }
        settle();
    };
    for (const Row& row : rows) {
        glutSetWindow(window->id());
        for (const int key : row.glutKeys) {
            GlutMaster::specialCallback(key, middle, middle);
        }
        // Set before the press, because the window may ask for the modifiers when the button goes
        // down as well as follow the keys.
        reportedModifiers = row.modifiers;
        const SbVec3f position = camera().position.getValue();
        const SbRotation orientation = camera().orientation.getValue();
        const float distance = camera().focalDistance.getValue();
        press(GLUT_LEFT_BUTTON, middle, 60);
        dragOn(60, 100);
        EXPECT_TRUE(camera().orientation.getValue().equals(orientation, 1e-6f)) << row.name << ": no turn";
        EXPECT_FALSE(camera().position.getValue().equals(position, 1e-5f)) << row.name << ": the camera moved";
        EXPECT_EQ(std::abs(camera().focalDistance.getValue() - distance) > 1e-4f, row.changesDistance) << row.name;

        // Let go of the keys in mid-drag: the rest of the drag turns.
        reportedModifiers = 0;
        glutSetWindow(window->id());
        for (const int key : row.glutKeys) {
            GlutMaster::specialUpCallback(key, middle, middle);
        }
        // Noted after the keys have come up and before the pointer moves on, so that a difference
        // later can come only from the part of the drag without keys.
        const SbRotation before = camera().orientation.getValue();
        dragOn(100, 160);
        release(GLUT_LEFT_BUTTON, middle + 18, 160);
        settle();
        EXPECT_FALSE(camera().orientation.getValue().equals(before, 1e-6f)) << row.name << ": released, the drag turns";
        // Puts the view back so that the pans and turns of one row do not add up in the next.
        window->goHome();
    }
}

TEST_F(ExaminerWindow, DragsNavigateInTheBindingOfCoinsQtExaminerViewer)
{
    show(redCube());
    struct Row {
        const char* name;
        int button;
        std::vector<int> glutKeys;
        int modifiers;
        bool turns;
        bool changesDistance;
    };
    const std::vector<Row> rows{
        {"left turns", GLUT_LEFT_BUTTON, {}, 0, true, false},
        {"middle pans", GLUT_MIDDLE_BUTTON, {}, 0, false, false},
        {"Shift+left pans", GLUT_LEFT_BUTTON, {GLUT_KEY_SHIFT_L}, GLUT_ACTIVE_SHIFT, false, false},
        {"Control+left pans", GLUT_LEFT_BUTTON, {GLUT_KEY_CTRL_L}, GLUT_ACTIVE_CTRL, false, false},
        {"Control+middle zooms", GLUT_MIDDLE_BUTTON, {GLUT_KEY_CTRL_L}, GLUT_ACTIVE_CTRL, false, true},
        {"Control+Shift+left zooms",
         GLUT_LEFT_BUTTON,
         {GLUT_KEY_CTRL_R, GLUT_KEY_SHIFT_R},
         GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT,
         false,
         true},
    };
    for (const Row& row : rows) {
        // Each row starts from home, since a zoom drag changes the scale greatly: 10 pixels at the
        // rate e^(20 x travel / height) are a factor of e, 2.72, in a window 200 high.
        window->goHome();
        const SbVec3f position = camera().position.getValue();
        const SbRotation orientation = camera().orientation.getValue();
        const float distance = camera().focalDistance.getValue();
        // Goes 10 pixels right and 10 up. A pan or a turn would answer to either part, while a
        // zoom follows the vertical one, and up has to mean farther away.
        dragWith(row.button, row.glutKeys, row.modifiers, middle, middle, middle + 10, middle - 10);
        EXPECT_EQ(!camera().orientation.getValue().equals(orientation, 1e-6f), row.turns) << row.name;
        EXPECT_FALSE(camera().position.getValue().equals(position, 1e-5f)) << row.name << ": the camera moved";
        const float after = camera().focalDistance.getValue();
        EXPECT_EQ(std::abs(after - distance) > 1e-4f, row.changesDistance) << row.name;
        if (row.changesDistance) {
            EXPECT_GT(after, distance) << row.name << ": the pointer went up, the view zoomed out";
        }
    }

    // Left and middle together zoom, as in both Coin's machine and the Qt
    // viewer; a key pressed in mid-turn pans the rest of the drag.
    window->goHome();
    const float distance = camera().focalDistance.getValue();
    press(GLUT_LEFT_BUTTON, middle, middle);
    press(GLUT_MIDDLE_BUTTON, middle, middle);
    // 20 pixels down are a factor of e^-2, about 0.14, in a window 200 high, so the bound of one
    // half below leaves ample room.
    moveAlong(middle, middle, middle, middle + 20);
    release(GLUT_MIDDLE_BUTTON, middle, middle + 20);
    release(GLUT_LEFT_BUTTON, middle, middle + 20);
    settle();
    EXPECT_LT(camera().focalDistance.getValue(), distance * 0.5f) << "left and middle: the pointer went down, in";

    window->goHome();
    press(GLUT_LEFT_BUTTON, 60, middle);
    moveAlong(60, middle, 100, middle);
    // A frame hands the turn its last move.
    pumpFor(100ms);
    const SbRotation turned = camera().orientation.getValue();
    glutSetWindow(window->id());
    // The key callback alone tells of Control here, for reportedModifiers stays 0 and no button
    // event comes. The window has to follow the keys themselves; asking for the modifiers at the
    // press would let the drag go on turning.
    GlutMaster::specialCallback(GLUT_KEY_CTRL_L, 100, middle);
    const SbVec3f before = camera().position.getValue();
    moveAlong(100, middle, 140, middle);
    pumpFor(150ms);
    release(GLUT_LEFT_BUTTON, 140, middle);
    GlutMaster::specialUpCallback(GLUT_KEY_CTRL_L, 140, middle);
    settle();
    EXPECT_TRUE(camera().orientation.getValue().equals(turned, 1e-6f)) << "Control pressed in mid-turn: no more turn";
    EXPECT_FALSE(camera().position.getValue().equals(before, 1e-5f)) << "the rest of the drag panned";
}

// A scene that the inserted camera fits: a cube `size` across, away from the
// origin, so that a focal point kept is not merely the origin kept.
SoSeparator* cubeOfSize(float size)
{
    auto* root = new SoSeparator;
    auto* apart = new SoTranslation;
    // The offset grows with the cube, so the scene has the same shape at every scale: for 0.001
    // the centre is at (0.005, 0.002, -0.003), for a million at (5e6, 2e6, -3e6). The parameter
    // hides the window's constant of the same name; here size is a length in the scene.
    apart->translation.setValue(5.0f * size, 2.0f * size, -3.0f * size);
    root->addChild(apart);
    auto* cube = new SoCube;
    cube->width = size;
    cube->height = size;
    cube->depth = size;
    root->addChild(cube);
    return root;
}

// A camera looks along its own -z, so that axis turned by the orientation is the direction of
// view, and the focal point lies focalDistance along it. At (0, 0, 10), unturned and with a focal
// distance of 7, it is (0, 0, 3).
SbVec3f focalPointOf(const SoCamera& camera)
{
    SbVec3f direction;
    camera.orientation.getValue().multVec(SbVec3f(0.0f, 0.0f, -1.0f), direction);
    return camera.position.getValue() + direction * camera.focalDistance.getValue();
}

// What a zoom step changes: the focal distance of a perspective camera, the
// height of an orthographic one.
float viewScale(const SoCamera& camera)
{
    // Moving an orthographic camera nearer does not make things larger, so its focal distance says
    // nothing about the scale. The type check has to come before the cast.
    if (camera.isOfType(SoOrthographicCamera::getClassTypeId())) {
        return static_cast<const SoOrthographicCamera&>(camera).height.getValue();
    }
    return camera.focalDistance.getValue();
}

// One row of the zoom tests. The name ends up in the test's name, so it has to be unique and made
// of letters, digits and underscores.
struct ZoomScale {
    const char* name;
    float size;
    bool orthographic;
};

// googletest finds this overload through the type's namespace and uses it to show the parameter in
// its messages. Without it, the struct would be shown as raw bytes.
void PrintTo(const ZoomScale& scale, std::ostream* out)
{
    *out << scale.name;
}

// Nine powers of ten lie between the smallest and the largest cube. A limit or a tolerance that
// the zoom took as a fixed length in scene units would be far too large at one end or far too
// small at the other.
const std::vector<ZoomScale> zoomScales{
    {"perspective_thousandth", 0.001f, false}, {"perspective_unit", 1.0f, false}, {"perspective_million", 1e6f, false},
    {"orthographic_thousandth", 0.001f, true}, {"orthographic_unit", 1.0f, true}, {"orthographic_million", 1e6f, true},
};

// The base is already a googletest fixture, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ExaminerWindowZoom : public ExaminerWindow, public ::testing::WithParamInterface<ZoomScale> {
protected:
    // The toggle comes after show, because it is the inserted camera that changes its kind. The
    // ASSERT leaves this helper alone, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void showAtScale()
    {
        show(cubeOfSize(GetParam().size));
        if (GetParam().orthographic) {
            window->toggleCameraType();
            ASSERT_TRUE(camera().isOfType(SoOrthographicCamera::getClassTypeId()));
        }
        // Draws once with the camera as it now is, before the caller takes its reference values.
        window->handleDisplay();
    }

    // The checks that every zoom step must pass; false at the first that
    // fails.
    ::testing::AssertionResult soundAfterZoom(const SbVec3f& focalPoint, const SbVec3f& position)
    {
        const SoCamera& seen = camera();
        // Written as "not greater than zero" on purpose: a NaN fails that test, whereas "less than
        // or equal to zero" would let it pass. The checks below are put the same way.
        if (!finite(seen.position.getValue()) || !std::isfinite(seen.focalDistance.getValue())
            || !std::isfinite(viewScale(seen)) || !(viewScale(seen) > 0.0f)) {
            return ::testing::AssertionFailure() << "not finite or of no size";
        }
        if (!(seen.focalDistance.getValue() > 0.0f)) {
            return ::testing::AssertionFailure() << "at or past the focal point";
        }
        // The focal point is found here from a float position: far out it is
        // as far off as the position's rounding.
        const float tolerance = 1e-4f * GetParam().size + 1e-6f * seen.focalDistance.getValue();
        // The second part of the tolerance grows with the distance. A million units out,
        // neighbouring floats are 0.0625 apart; the tolerance there is about 1 for a cube of size
        // 1, while close in it is little more than 0.0001.
        if ((focalPointOf(seen) - focalPoint).length() > tolerance) {
            return ::testing::AssertionFailure()
                << "the focal point moved by " << (focalPointOf(seen) - focalPoint).length();
        }
        SbVec3f direction;
        seen.orientation.getValue().multVec(SbVec3f(0.0f, 0.0f, -1.0f), direction);
        // A positive focal distance does not prove that the camera is on the right side, since the
        // field and the position are separate. This one uses the original focal point and asks
        // whether it still lies ahead; a camera that has landed on it gives 0 and fails.
        if (!((focalPoint - seen.position.getValue()).dot(direction) > 0.0f)) {
            return ::testing::AssertionFailure() << "the camera is not in front of the focal point";
        }
        // An orthographic zoom changes the height alone, so the position has to be the same to the
        // last bit. The argument position plays no part for a perspective camera.
        if (GetParam().orthographic && !(seen.position.getValue() == position)) {
            return ::testing::AssertionFailure() << "an orthographic camera moved";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_P(ExaminerWindowZoom, EachWheelNotchChangesTheViewByTheSameFactorAndKeepsTheFocalPoint)
{
    ASSERT_NO_FATAL_FAILURE(showAtScale());
    // e^0.1, the Qt examiner viewer's notch.
    const float notch = std::exp(0.1f);
    const SbVec3f focalPoint = focalPointOf(camera());
    const SbVec3f position = camera().position.getValue();
    const SbRotation orientation = camera().orientation.getValue();
    // The notches add up to zero, and both directions occur twice running as well as in
    // alternation. Each step is measured against the view just before it, so errors do not pile up
    // in the expected value.
    for (const int notches : {1, 1, -1, -1, -1, 1}) {
        const float before = viewScale(camera());
        wheel(notches);
        // One notch in divides the scale by e^0.1, 1.105, and one out multiplies it by the same,
        // so that a notch each way cancels.
        const float expected = notches > 0 ? before / notch : before * notch;
        EXPECT_NEAR(viewScale(camera()), expected, expected * 1e-5f) << (notches > 0 ? "up, in" : "down, out");
        EXPECT_TRUE(soundAfterZoom(focalPoint, position));
        EXPECT_TRUE(camera().orientation.getValue().equals(orientation, 0.0f)) << "no turn";
    }

    // Far out and back: the camera comes back to the same view.
    const float start = viewScale(camera());
    const SbVec3f startPosition = camera().position.getValue();
    // 120 notches are a factor of e^12, about 163,000, which is why 1e5 is a sound lower bound. On
    // the way back the same number of notches must undo it within the tolerance, without having
    // met a limit.
    wheel(-120);
    EXPECT_GT(viewScale(camera()), start * 1e5f);
    wheel(120);
    EXPECT_NEAR(viewScale(camera()), start, start * 1e-5f);
    EXPECT_LE((camera().position.getValue() - startPosition).length(), 1e-5f * GetParam().size)
        << "back where it was, looking at the same point";
}

TEST_P(ExaminerWindowZoom, AZoomDragChangesTheViewExponentiallyInThePointersTravel)
{
    ASSERT_NO_FATAL_FAILURE(showAtScale());
    const SbVec3f focalPoint = focalPointOf(camera());
    const SbVec3f position = camera().position.getValue();
    // e^(20 x travel / height), the Qt viewer's rate: up out, down in.
    for (const int upwards : {20, -20, -30, 30, 5}) {
        const float before = viewScale(camera());
        dragWith(GLUT_MIDDLE_BUTTON, {GLUT_KEY_CTRL_L}, GLUT_ACTIVE_CTRL, middle, middle, middle, middle - upwards);
        // Here size is the window's height in pixels; the scene's scale is GetParam().size. In a
        // window 200 high, 20 pixels up give e^2, 7.39 times the scale, and 30 down give e^-3,
        // 0.05 times. The drag gets there in eight moves, whose factors have to multiply to the
        // same figure.
        const float expected = before * std::exp(20.0f * static_cast<float>(upwards) / size);
        EXPECT_NEAR(viewScale(camera()), expected, expected * 1e-4f) << upwards << " pixels up";
        EXPECT_TRUE(soundAfterZoom(focalPoint, position)) << upwards << " pixels up";
    }
}

TEST_P(ExaminerWindowZoom, ManyNotchesInNeverPassTheFocalPointAndManyOutStayFinite)
{
    ASSERT_NO_FATAL_FAILURE(showAtScale());
    const SbVec3f focalPoint = focalPointOf(camera());
    const SbVec3f position = camera().position.getValue();
    // Leaves out the settle that wheel ends with. The loops below make 1800 notches, and at 150 ms
    // or more each the waiting alone would take four and a half minutes.
    auto notch = [&](int button) {
        press(button, middle, middle);
        release(button, middle, middle);
    };
    float smallest = viewScale(camera());
    for (int i = 0; i < 600; ++i) {
        notch(3);
        // 600 notches would divide the scale by e^60, about 1e26. Near a focal point away from the
        // origin, a float position cannot express such a distance and would coincide with the
        // point. So the zoom has to stop at some limit, and the next check allows an unchanged
        // scale.
        ASSERT_TRUE(soundAfterZoom(focalPoint, position)) << "notch " << i << " in";
        ASSERT_LE(viewScale(camera()), smallest) << "notch " << i << " in";
        smallest = viewScale(camera());
        // A frame at every hundredth notch puts the extreme views through the drawing as well,
        // without the cost of one per notch. A GL error that this caused would be reported in
        // TearDown.
        if (i % 100 == 0) {
            window->handleDisplay();
        }
    }
    EXPECT_GT(smallest, 0.0f);
    // Notches turned at the limit must not be saved up: the first one in the other direction
    // already has to show.
    notch(4);
    EXPECT_GT(viewScale(camera()), smallest) << "one notch out comes back out at once";
    float largest = viewScale(camera());
    // 1200 notches are a factor of e^120, about 1e52, while a float ends at 3.4e38. A limit
    // therefore has to hold on the way out too, or the scale would become infinite.
    for (int i = 0; i < 1200; ++i) {
        notch(4);
        ASSERT_TRUE(soundAfterZoom(focalPoint, position)) << "notch " << i << " out";
        ASSERT_GE(viewScale(camera()), largest) << "notch " << i << " out";
        largest = viewScale(camera());
        if (i % 100 == 0) {
            window->handleDisplay();
        }
    }
    EXPECT_TRUE(std::isfinite(largest));
    notch(3);
    EXPECT_LT(viewScale(camera()), largest) << "one notch in comes back in at once";
    window->handleDisplay();
}

// Each row's name becomes the last part of the test's name, as in perspective_unit, so that a
// single scale can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Scales, ExaminerWindowZoom, ::testing::ValuesIn(zoomScales),
                         [](const ::testing::TestParamInfo<ZoomScale>& info) { return std::string(info.param.name); });

TEST_F(ExaminerWindow, TheWheelZoomsWhileTheViewSpinsAndTheSpinGoesOn)
{
    show(redCube());
    fling(60, 140);
    pumpFor(100ms);
    const float before = camera().focalDistance.getValue();
    // wheel ends with settle, which cannot find a quiet moment in a spinning view and runs for its
    // full time. The zoom checked next has thus already lasted through many frames of the spin.
    wheel(-3);
    EXPECT_NEAR(camera().focalDistance.getValue(), before * std::exp(0.3f), before * 1e-4f);
    const SbRotation spinning = camera().orientation.getValue();
    EXPECT_GE(displaysDuring(500ms), 3) << "it still spins";
    EXPECT_FALSE(camera().orientation.getValue().equals(spinning, 1e-6f));
    EXPECT_NEAR(camera().focalDistance.getValue(), before * std::exp(0.3f), before * 1e-3f) << "the spin kept the zoom";
    // A click without movement stops the spin, so that the window is at rest when the test ends.
    press(GLUT_LEFT_BUTTON, middle, middle);
    release(GLUT_LEFT_BUTTON, middle, middle);
    settle();
}

TEST_F(ExaminerWindow, TheWheelInMidDragZoomsAndTheDragGoesOnFromTheZoomedView)
{
    show(redCube());
    for (const int button : {GLUT_LEFT_BUTTON, GLUT_MIDDLE_BUTTON}) {
        const char* name = button == GLUT_LEFT_BUTTON ? "turning" : "panning";
        window->goHome();
        press(button, 60, middle);
        moveAlong(60, middle, 80, middle);
        // Lets a frame apply the moves so far, so that the distance and position noted next are
        // those of the drag in progress.
        pumpFor(50ms);
        const float before = camera().focalDistance.getValue();
        const SbVec3f position = camera().position.getValue();
        const SbRotation orientation = camera().orientation.getValue();
        // Button 4 goes down and up while the drag's own button is still held: one notch out,
        // which must neither end the drag nor be undone by its next move.
        press(4, 80, middle);
        release(4, 80, middle);
        const float zoomed = camera().focalDistance.getValue();
        EXPECT_NEAR(zoomed, before * std::exp(0.1f), before * 1e-5f) << name;
        moveAlong(80, middle, 100, middle);
        pumpFor(50ms);
        release(button, 100, middle);
        settle();
        EXPECT_FLOAT_EQ(camera().focalDistance.getValue(), zoomed) << name << ": the drag kept the zoom";
        EXPECT_FALSE(camera().position.getValue().equals(position, 1e-5f)) << name << ": and went on";
        EXPECT_EQ(!camera().orientation.getValue().equals(orientation, 1e-6f), button == GLUT_LEFT_BUTTON) << name;
        if (button == GLUT_MIDDLE_BUTTON) {
            // At home the camera looks along -z, so a pan moves it in x and y. The notch alone
            // changes z, by as much as the focal distance grew. A pan that went on from the
            // position noted at the press would lose that part.
            EXPECT_FLOAT_EQ(camera().position.getValue()[2], position[2] + (zoomed - before))
                << "the pan kept the camera as far out";
        }
    }
}

TEST_F(ExaminerWindow, ADragAcrossTheMiddleFortyPercentTurnsAsTheQtViewersDoes)
{
    show(redCube());
    // The Qt viewer turns the camera by a sphere of radius 0.8 over the
    // viewport mapped to -1..1: from -0.4 to 0.4 is 2 asin(0.5), 60 degrees.
    // (Measured, it turns 55 to 59: it drops the first move of each drag,
    // a twelfth of the way in 12 moves, a fiftieth in 50.)
    struct Row {
        const char* name;
        int fromX, fromY, toX, toY;
    };
    // Each row covers 80 pixels centred on the middle, -0.4 to 0.4 in a window 200 wide. The four
    // directions must give the same angle: 2 asin(0.4 / 0.8) is 60 degrees.
    const std::vector<Row> rows{
        {"right", 60, middle, 140, middle},
        {"left", 140, middle, 60, middle},
        {"down", middle, 60, middle, 140},
        {"up", middle, 140, middle, 60},
    };
    for (const Row& row : rows) {
        window->goHome();
        const SbRotation home = camera().orientation.getValue();
        drag(GLUT_LEFT_BUTTON, row.fromX, row.fromY, row.toX, row.toY);
        // The inverse of the home orientation times the present one is the turn made since home.
        // Its angle is in radians; the axis is needed by the call but is not checked, so the
        // direction of the turn is not tested here.
        SbVec3f axis;
        float angle = 0.0f;
        (home.inverse() * camera().orientation.getValue()).getValue(axis, angle);
        EXPECT_NEAR(angle * 180.0f / static_cast<float>(M_PI), 60.0f, 1.5f) << row.name;
        // A small drag near the middle: 2 asin(0.05 / 0.8), 7.2 degrees.
        window->goHome();
        drag(GLUT_LEFT_BUTTON, middle - 5, middle, middle + 5, middle);
        (home.inverse() * camera().orientation.getValue()).getValue(axis, angle);
        EXPECT_NEAR(angle * 180.0f / static_cast<float>(M_PI), 7.17f, 0.5f) << "a small drag";
    }
}

TEST_F(ExaminerWindow, TheSceneSeesKeyReleasesAndLoneShiftAndControlPresses)
{
    auto* root = redCube();
    auto* watcher = new SoEventCallback;
    std::vector<std::pair<int, int>> seen;
    // The callback is a plain function with one user pointer, so the lambda captures nothing and
    // gets the list through that pointer. Key and state are stored as ints to make the pairs easy
    // to compare and to print.
    watcher->addEventCallback(
        SoKeyboardEvent::getClassTypeId(),
        [](void* list, SoEventCallback* callback) {
            const auto* key = static_cast<const SoKeyboardEvent*>(callback->getEvent());
            static_cast<std::vector<std::pair<int, int>>*>(list)->emplace_back(key->getKey(), key->getState());
        },
        &seen);
    // Stands at the front of the scene, so an event reaches it before it reaches the cube.
    root->insertChild(watcher, 0);
    show(root);
    glutSetWindow(window->id());
    GlutMaster::specialCallback(GLUT_KEY_SHIFT_L, middle, middle);
    GlutMaster::specialUpCallback(GLUT_KEY_SHIFT_L, middle, middle);
    GlutMaster::specialCallback(GLUT_KEY_CTRL_R, middle, middle);
    GlutMaster::specialUpCallback(GLUT_KEY_CTRL_R, middle, middle);
    GlutMaster::keyboardCallback('a', middle, middle);
    GlutMaster::keyboardUpCallback('a', middle, middle);
    GlutMaster::specialCallback(GLUT_KEY_F2, middle, middle);
    GlutMaster::specialUpCallback(GLUT_KEY_F2, middle, middle);
    const int down = SoButtonEvent::DOWN;
    const int up = SoButtonEvent::UP;
    const std::vector<std::pair<int, int>> expected{
        {SoKeyboardEvent::LEFT_SHIFT, down},  {SoKeyboardEvent::LEFT_SHIFT, up}, {SoKeyboardEvent::RIGHT_CONTROL, down},
        {SoKeyboardEvent::RIGHT_CONTROL, up}, {SoKeyboardEvent::A, down},        {SoKeyboardEvent::A, up},
        {SoKeyboardEvent::F2, down},          {SoKeyboardEvent::F2, up},
    };
    // Comparing the whole list checks the order and the number too: an event sent twice, or a
    // press without its release, fails as surely as a wrong key.
    EXPECT_EQ(seen, expected);
}

TEST_F(ExaminerWindow, TheMovesOfADragBetweenTwoFramesTurnTheViewAsTheNewestAloneWould)
{
    show(redCube());
    const SbRotation home = camera().orientation.getValue();
    // Sends the moves without pumping in between, so no frame can slip in. The first check has no
    // tolerance: until a frame is drawn, the orientation must be exactly home's. The frame is then
    // drawn by a direct call.
    auto turnTo = [&](const std::vector<int>& xs) {
        window->goHome();
        press(GLUT_LEFT_BUTTON, 60, middle);
        for (const int x : xs) {
            moveTo(x, middle);
        }
        EXPECT_TRUE(camera().orientation.getValue().equals(home, 0.0f)) << "nothing turns before the frame";
        glutSetWindow(window->id());
        window->handleDisplay();
        // Read before the release, so that a spin which the release might start does not count.
        const SbRotation turned = camera().orientation.getValue();
        release(GLUT_LEFT_BUTTON, xs.back(), middle);
        settle();
        return turned;
    };
    // Six moves, one of them backwards, against a single move to the same end. Equal results mean
    // that the moves in between leave no trace.
    const SbRotation inSteps = turnTo({70, 85, 95, 120, 110, 140});
    const SbRotation atOnce = turnTo({140});
    EXPECT_FALSE(inSteps.equals(home, 1e-6f)) << "the frame turned the view";
    EXPECT_TRUE(inSteps.equals(atOnce, 1e-6f));
}

TEST_F(ExaminerWindow, ShiftHeldBeforeThePointerCameInStillPans)
{
    // The press went to another window; the button event still says Shift.
    show(redCube());
    // No key callback goes with it, so the window can learn of Shift only from the modifiers of
    // the button event. This is the reverse of Control pressed in mid-turn, where only the key
    // callback tells.
    reportedModifiers = GLUT_ACTIVE_SHIFT;
    const SbRotation orientation = camera().orientation.getValue();
    const SbVec3f position = camera().position.getValue();
    drag(GLUT_LEFT_BUTTON, middle, 60, middle + 20, 140);
    EXPECT_TRUE(camera().orientation.getValue().equals(orientation, 1e-6f));
    EXPECT_FALSE(camera().position.getValue().equals(position, 1e-5f));

    reportedModifiers = 0;
    drag(GLUT_LEFT_BUTTON, 60, middle, 140, middle);
    EXPECT_FALSE(camera().orientation.getValue().equals(orientation, 1e-6f)) << "without Shift a drag turns";
}

TEST_F(ExaminerWindow, TheClippingPlanesFollowTheCameraFarOutAndCloseIn)
{
    show(redCube());
    // 15 notches out are a factor of e^1.5, 4.5 times the first distance. The 27 in that follow
    // leave 12 in altogether, e^-1.2 or 0.30 times it. Clipping planes left over from either view
    // would cut off the cube in the other.
    wheel(-15);
    EXPECT_GT(drawnPixel(middle, middle)[0], 200) << "far out, the cube is still drawn";
    // 27 notches: the camera a quarter of a unit before the front face.
    wheel(27);
    EXPECT_GT(camera().farDistance.getValue(), camera().nearDistance.getValue());
    EXPECT_GT(drawnPixel(middle, middle)[0], 200) << "close in, its front face is still drawn";
}

TEST_F(ExaminerWindow, APlacedCameraLooksFromThereWithItsClippingPlanesFittedThere)
{
    show(redCube());
    // Behind the cube and fifteen times as far as the view that fits it,
    // where the planes fitted to that view would cut the cube away.
    const SbVec3f behind(0.0f, 0.0f, -50.0f);
    // Half a turn about y, so the camera looks along +z, towards the origin from z = -50.
    const SbRotation facingBack(SbVec3f(0.0f, 1.0f, 0.0f), static_cast<float>(M_PI));
    window->placeCamera(behind, facingBack);
    EXPECT_TRUE(camera().position.getValue().equals(behind, 1e-6f));
    EXPECT_TRUE(camera().orientation.getValue().equals(facingBack, 1e-6f));
    // Seen from z = -50, the cube reaches from a distance of 49 to one of 51. The near plane has
    // to lie before the first and the far plane behind the second.
    EXPECT_LT(camera().nearDistance.getValue(), 49.0f);
    EXPECT_GT(camera().farDistance.getValue(), 51.0f);
    EXPECT_GT(drawnPixel(middle, middle)[0], 200) << "the cube's back face is drawn";
}

TEST_F(ExaminerWindow, ADraggerInTheSceneDragsWhileTheCameraStays)
{
    auto* root = new SoSeparator;
    auto* dragger = new SoTranslate1Dragger;
    root->addChild(dragger);
    auto* apart = new SoTranslation;
    // Lowers the cube by 6 units. The view then fits both, and the dragger at the origin has empty
    // space around it.
    apart->translation.setValue(0.0f, -6.0f, 0.0f);
    root->addChild(apart);
    root->addChild(new SoCube);
    show(root);
    // The dragger is the thin bar across the upper part of the view; find
    // where it is drawn.
    SbVec3f onScreen;
    camera().getViewVolume(1.0f).projectToScreen(SbVec3f(0.0f, 0.0f, 0.0f), onScreen);
    const int x = static_cast<int>(onScreen[0] * size);
    // projectToScreen counts from the bottom and GLUT from the top, hence the subtraction. With
    // onScreen[1] at 0.75 in a window 200 high, y is 200 - 150 = 50.
    const int y = size - static_cast<int>(onScreen[1] * size);

    const SbVec3f position = camera().position.getValue();
    const SbRotation orientation = camera().orientation.getValue();
    drag(GLUT_LEFT_BUTTON, x, y, x + 30, y);
    EXPECT_GT(dragger->translation.getValue()[0], 0.1f) << "the dragger moved";
    EXPECT_EQ(camera().position.getValue(), position);
    EXPECT_TRUE(camera().orientation.getValue().equals(orientation, 0.0f));

    // The same gesture near the lower left corner, where there is no dragger. What lies under the
    // pointer at the press decides whether the scene or the view gets the drag.
    drag(GLUT_LEFT_BUTTON, 10, size - 10, 60, size - 10);
    EXPECT_FALSE(camera().orientation.getValue().equals(orientation, 1e-6f))
        << "a drag over empty space turns the view";
}

TEST_F(ExaminerWindow, NothingIsDrawnAndNoTimerArmedWhenNothingMoves)
{
    show(redCube());
    // Moves the view first, so that the machinery which draws and sets timers has been at work and
    // has to come to rest again; a window never touched would prove less.
    drag(GLUT_LEFT_BUTTON, 60, middle, 140, middle);
    settle();
    const int timers = serviceTimersFired();
    // The wait pumps the loop for 700 ms, which gives a timer left armed the time to fire.
    // Comparing the count before and after keeps earlier timers out of it.
    EXPECT_EQ(displaysDuring(700ms), 0);
    EXPECT_EQ(serviceTimersFired(), timers) << "no timer of the library's fired";
}

TEST_F(ExaminerWindow, ASpinKeepsDrawingAtMostSixtyFramesASecondUntilAClick)
{
    show(redCube());
    fling(60, 140);
    const SbRotation start = camera().orientation.getValue();
    // The index of the next frame to be recorded. The loop below starts one after it, so the first
    // gap measured lies between two frames of the spin and does not reach back to the fling.
    const std::size_t first = window->displayTimes.size();
    const int timersBefore = serviceTimersFired();
    const int frames = displaysDuring(1000ms);
    EXPECT_GE(frames, 5) << "it spins";
    EXPECT_LE(frames, 60);
    // Each frame at least a sixtieth of a second after the one before,
    // less one millisecond: GLUT counts its timers in whole milliseconds and
    // may fire one up to a millisecond early.
    for (std::size_t i = first + 1; i < window->displayTimes.size(); ++i) {
        const double gapMs = (window->displayTimes[i] - window->displayTimes[i - 1]).getValue() * 1000.0;
        // A sixtieth of a second is 16.67 ms, so the smallest gap allowed is 15.67 ms.
        EXPECT_GE(gapMs, 1000.0 / 60.0 - 1.0) << "frame " << i - first;
    }
    // Half the number of frames is enough, since a frame may also come for another reason than a
    // timer. A spin driven by an idle loop would add hardly any timers and fail.
    EXPECT_GE(serviceTimersFired() - timersBefore, frames / 2) << "the frames came from timers";
    EXPECT_FALSE(camera().orientation.getValue().equals(start, 1e-6f));

    press(GLUT_LEFT_BUTTON, middle, middle);
    release(GLUT_LEFT_BUTTON, middle, middle);
    settle();
    const SbRotation stopped = camera().orientation.getValue();
    const int timers = serviceTimersFired();
    EXPECT_EQ(displaysDuring(700ms), 0) << "the click stopped it";
    EXPECT_EQ(serviceTimersFired(), timers);
    EXPECT_TRUE(camera().orientation.getValue().equals(stopped, 0.0f));
}

TEST_F(ExaminerWindow, AFrameHeldBackIsNotDrawnOnceAnotherFrameHasShownTheChange)
{
    show(redCube());
    glutSetWindow(window->id());
    // Called directly so that the change below comes immediately after a frame, well within the
    // sixtieth of a second for which the next one is held back.
    window->handleDisplay();
    // A change right after a frame: its frame is held back to keep the rate.
    camera().position.setValue(camera().position.getValue() + SbVec3f(0.1f, 0.0f, 0.0f));
    GlutWindowInventor::serviceSensors();
    // Meanwhile the window draws for another reason (an expose, a reshape),
    // and that frame shows the change.
    const int before = window->displays;
    // Marks the current window, which is the one made current at the start of this test.
    glutPostRedisplay();
    ASSERT_TRUE(pumpUntil([&] { return window->displays > before; }));
    // 150 ms are many times the delay that the frame rate asks for, so a frame still pending would
    // have come in that time.
    EXPECT_EQ(displaysDuring(150ms), 0) << "the held-back frame came all the same";
}

TEST_F(ExaminerWindow, WhenTheWindowThatServicesTheSensorsClosesTheNextOneSpins)
{
    // The fixture's window is the older one and so services the queues; the
    // newer one takes its place, and then the older one goes.
    auto newer = std::make_unique<ProbedExaminerWindow>();
    // After the swap the names cross: window holds the newer window and newer the older one. The
    // reset below therefore closes the older window, and the helpers and TearDown work with the
    // newer.
    std::swap(window, newer);
    show(redCube());
    newer.reset();

    // Spinning needs the sensor queues to be serviced again and again. If that had ended with the
    // closed window, no frames would follow.
    fling(60, 140);
    EXPECT_GE(displaysDuring(1000ms), 5) << "it spins";
    press(GLUT_LEFT_BUTTON, middle, middle);
    release(GLUT_LEFT_BUTTON, middle, middle);
    settle();
    EXPECT_EQ(displaysDuring(700ms), 0) << "the click stopped it";
}

TEST_F(ExaminerWindow, ADerivedWindowGetsExactlyItsOwnTimersWhileTheViewSpins)
{
    show(redCube());
    fling(60, 140);
    // Forgets whatever came before, so that the list compared below holds just the timers set
    // here.
    window->timerCodes.clear();
    // The codes just below the tick, once the library's own.
    window->setTimer(40, 253);
    window->setTimer(80, 254);
    window->setTimer(120, 0);
    EXPECT_GE(displaysDuring(1000ms), 5) << "it spins";
    const std::vector<unsigned char> own{253, 254, 0};
    // The timers are 40 ms apart, so they fire in the order they were set. An exact match means
    // that each arrives once and that no tick of the library's own reaches the derived class,
    // though its timers run at the same time.
    EXPECT_EQ(window->timerCodes, own);
    press(GLUT_LEFT_BUTTON, middle, middle);
    release(GLUT_LEFT_BUTTON, middle, middle);
    settle();
}

TEST_F(ExaminerWindow, ResizeKeepsTheProportions)
{
    show(redCube());
    glutSetWindow(window->id());
    glutReshapeWindow(2 * size, size);
    // A reshape is a request that GLUT carries out in its loop, so the test waits until the window
    // knows its new width before it measures anything.
    ASSERT_TRUE(pumpUntil([&] { return window->getViewportRegion().getWindowSize()[0] == 2 * size; }));
    EXPECT_FLOAT_EQ(camera().aspectRatio.getValue(), 2.0f);
    // The cube's front face is a square whatever the window's shape: count
    // the red pixels along the middle row and the middle column.
    window->handleDisplay();
    std::vector<unsigned char> row(2 * size * 3);
    std::vector<unsigned char> column(size * 3);
    // The column is read as rows of a single pixel, 3 bytes each. With the default padding to 4
    // bytes, it would need a third more than the buffer holds.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // The window is now 2 * size wide and size high, so row size / 2 and column size both pass
    // through the middle and cut the cube's face at its widest.
    glReadPixels(0, size / 2, 2 * size, 1, GL_RGB, GL_UNSIGNED_BYTE, row.data());
    glReadPixels(size, 0, 1, size, GL_RGB, GL_UNSIGNED_BYTE, column.data());
    auto red = [](const std::vector<unsigned char>& pixels) {
        int count = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 3) {
            count += pixels[i] > 100 ? 1 : 0;
        }
        return count;
    };
    // Makes sure that the cube was drawn at all: two empty counts would also be equal.
    EXPECT_GT(red(column), 20);
    // Software rasterisers differ by a pixel at each edge.
    EXPECT_NEAR(red(row), red(column), 2);
}

TEST_F(ExaminerWindow, TheCommandMenuKeepsItsEntriesAndAddsTheViewersTen)
{
    show(redCube());
    glutSetMenu(window->commandMenu());
    // GLUT answers this for the current menu, so the menu is selected first. A submenu counts as
    // one entry, whatever it contains.
    EXPECT_EQ(glutGet(GLUT_MENU_NUM_ITEMS), 14);
}

TEST_F(ExaminerWindow, EachMenuCommandDoesWhatItSays)
{
    show(redCube());
    const SbVec3f home = camera().position.getValue();

    drag(GLUT_MIDDLE_BUTTON, 60, middle, 140, 120);
    ASSERT_FALSE(camera().position.getValue().equals(home, 1e-5f));
    // Calls the handler with the command's number, as choosing the entry would, without opening a
    // menu. The pan and the ASSERT before it make sure that there is a way to go back.
    window->handleMenu(GlutExaminerWindow::homeCommand);
    EXPECT_TRUE(camera().position.getValue().equals(home, 1e-5f)) << "Home";

    // Moves the camera far out and to the side, so that returning to the first position shows both
    // the distance and the centre being fitted anew.
    wheel(-20);
    drag(GLUT_MIDDLE_BUTTON, 60, middle, 140, 120);
    window->handleMenu(GlutExaminerWindow::viewAllCommand);
    EXPECT_TRUE(camera().position.getValue().equals(home, 1e-4f)) << "View all fits the camera again";

    window->handleMenu(GlutExaminerWindow::cameraTypeCommand);
    EXPECT_TRUE(camera().isOfType(SoOrthographicCamera::getClassTypeId())) << "Perspective / orthographic";
    EXPECT_GT(drawnPixel(middle, middle)[0], 200) << "still showing the cube";
    window->handleMenu(GlutExaminerWindow::cameraTypeCommand);
    EXPECT_TRUE(camera().isOfType(SoPerspectiveCamera::getClassTypeId()));

    window->handleMenu(GlutExaminerWindow::wireframeCommand);
    EXPECT_TRUE(window->isWireframe()) << "Wireframe";
    EXPECT_LT(drawnPixel(middle, middle)[0], 50) << "the face is no longer filled";
    window->handleMenu(GlutExaminerWindow::wireframeCommand);
    EXPECT_FALSE(window->isWireframe());
    EXPECT_GT(drawnPixel(middle, middle)[0], 200);

    window->handleMenu(GlutExaminerWindow::headlightCommand);
    EXPECT_FALSE(window->isHeadlightOn()) << "Headlight";
    window->handleMenu(GlutExaminerWindow::headlightCommand);
    EXPECT_TRUE(window->isHeadlightOn());

    window->handleMenu(GlutExaminerWindow::gridCommand);
    EXPECT_TRUE(window->isGridOn()) << "Grid";
    window->handleMenu(GlutExaminerWindow::gridCommand);
    EXPECT_FALSE(window->isGridOn());
    window->handleMenu(GlutExaminerWindow::axesCommand);
    EXPECT_TRUE(window->isAxesOn()) << "Axes";
    window->handleMenu(GlutExaminerWindow::axesCommand);
    EXPECT_FALSE(window->isAxesOn());

    // The entries for the axes are numbered from firstUpAxisCommand on in the order of the enum,
    // so the command is the base plus the enum's value. The draw styles and viewpoints work in the
    // same way.
    window->handleMenu(GlutExaminerWindow::firstUpAxisCommand + static_cast<int>(UpAxis::plusZ));
    EXPECT_EQ(window->upAxis(), UpAxis::plusZ) << "Up axis";
    SbVec3f direction;
    camera().orientation.getValue().multVec(SbVec3f(0.0f, 0.0f, -1.0f), direction);
    // With z up, the front is seen by looking along +y, where a model with y up is seen by looking
    // along -z.
    EXPECT_TRUE(direction.equals(SbVec3f(0.0f, 1.0f, 0.0f), 1e-5f)) << "the front of a model standing on z";
    window->handleMenu(GlutExaminerWindow::firstUpAxisCommand + static_cast<int>(UpAxis::plusY));
    EXPECT_TRUE(camera().position.getValue().equals(home, 1e-4f)) << "the first view again";

    // Seek: the next click on the cube's corner carries the camera towards
    // it, over frames, until that point lies in the middle.
    constexpr int clickX = middle + 15;
    constexpr int clickY = middle - 15;
    SoRayPickAction pick(window->getViewportRegion());
    // A pick counts its pixels from the bottom, while the click below uses clickY from the top.
    // Both have to mean the same spot, or the target would not be the point that the seek goes
    // for.
    pick.setPoint(SbVec2s(clickX, size - clickY));
    pick.apply(window->getSceneGraph());
    ASSERT_NE(pick.getPickedPoint(), nullptr);
    const SbVec3f target = pick.getPickedPoint()->getPoint();
    const float distance = (camera().position.getValue() - target).length();
    window->handleMenu(GlutExaminerWindow::seekCommand);
    press(GLUT_LEFT_BUTTON, clickX, clickY);
    release(GLUT_LEFT_BUTTON, clickX, clickY);
    // The seek moves the camera frame by frame, so the loop has to run until it has arrived before
    // the position means anything.
    pumpFor(2500ms);
    EXPECT_LT((camera().position.getValue() - target).length(), distance * 0.8f) << "Seek";
    SbVec3f shown;
    camera().getViewVolume(1.0f).projectToScreen(target, shown);
    EXPECT_NEAR(shown[0], 0.5f, 0.05f) << "the picked point is in the middle";
    EXPECT_NEAR(shown[1], 0.5f, 0.05f);
}

TEST_F(ExaminerWindow, KeysViewAllGoHomeAndSeek)
{
    show(redCube());
    const SbVec3f home = camera().position.getValue();
    drag(GLUT_MIDDLE_BUTTON, 60, middle, 140, 120);
    typeKey('h');
    EXPECT_TRUE(camera().position.getValue().equals(home, 1e-5f)) << "h";
    wheel(-10);
    typeKey('v');
    EXPECT_TRUE(camera().position.getValue().equals(home, 1e-4f)) << "v";
    typeKey('s');
    const SbVec3f before = camera().position.getValue();
    press(GLUT_LEFT_BUTTON, middle, middle);
    release(GLUT_LEFT_BUTTON, middle, middle);
    pumpFor(1500ms);
    // The click is in the middle, on the line of sight, so the way to the cube leads along -z and
    // z alone shows the progress.
    EXPECT_LT(camera().position.getValue()[2], before[2] - 0.5f) << "s, then a click, seeks towards the cube";
    EXPECT_TRUE(camera().orientation.getValue().equals(SbRotation::identity(), 1e-5f)) << "a seek does not turn";
}

// Gives the nodes of the text under a separator, or null if the text cannot be read. Its reference
// count is zero: hand it to the window, or call ref before using it.
SoSeparator* readScene(const std::string& text)
{
    SoInput input;
    input.setBuffer(text.data(), text.size());
    return SoDB::readAll(&input);
}

// The height angle that shows fieldOfView across the smaller side, worked
// out here as VRML states it.
float heightAngleShowing(float fieldOfView, float aspectRatio)
{
    // The division belongs inside the arctangent, since widths and heights are in proportion to
    // the tangent of half the angle and not to the angle. For a field of view of pi / 4 in a
    // window half as wide as high, that is 2 atan(0.414 / 0.5), 1.38; at twice as wide as high, it
    // stays 0.785.
    return aspectRatio >= 1.0f ? fieldOfView : 2.0f * std::atan(std::tan(fieldOfView / 2.0f) / aspectRatio);
}

// Compares with the viewpoint as the world sees it, after the transforms above it. The first check
// is an ASSERT because the cast further down relies on it; the others go on after a failure, so
// that one run reports all that is wrong. The text in when says which step failed.
void expectLooksFrom(const SoCamera& camera, const ModelViewpoint& viewpoint, float aspectRatio,
                     const std::string& when)
{
    ASSERT_TRUE(camera.isOfType(SoPerspectiveCamera::getClassTypeId())) << when;
    EXPECT_TRUE(camera.position.getValue().equals(viewpoint.worldPosition(), 1e-4f))
        << when << ": at " << camera.position.getValue()[0] << ' ' << camera.position.getValue()[1] << ' '
        << camera.position.getValue()[2];
    EXPECT_TRUE(camera.orientation.getValue().equals(viewpoint.worldOrientation(), 1e-5f)) << when;
    EXPECT_NEAR(static_cast<const SoPerspectiveCamera&>(camera).heightAngle.getValue(),
                heightAngleShowing(viewpoint.fieldOfView, aspectRatio), 1e-5f)
        << when;
    EXPECT_GT(camera.focalDistance.getValue(), 0.0f) << when;
}

struct ViewpointCase {
    const char* name;
    // A function and not a finished model, so that the model is built inside the test that uses
    // it.
    ViewpointModel (*model)();
};

void PrintTo(const ViewpointCase& row, std::ostream* out)
{
    *out << row.name;
}

const ViewpointCase viewpointCases[] = {
    {"top_level", offCentreViewpoint},
    {"in_a_transform", viewpointInTransform},
    {"first_of_several", severalViewpoints},
    {"looking_away", viewpointLookingAway},
};

class ExaminerWindowWithViewpoints : public ExaminerWindow, public ::testing::WithParamInterface<ViewpointCase> {};

TEST_P(ExaminerWindowWithViewpoints, OpensLookingFromTheFirstViewpointAsTheWorldSeesItAndGoesHomeThere)
{
    const ViewpointModel model = GetParam().model();
    show(readScene(model.text));
    const ModelViewpoint& first = model.viewpoints.front();
    expectLooksFrom(camera(), first, 1.0f, "opened");
    drag(GLUT_LEFT_BUTTON, 40, 60, 150, 120);
    // Guards the second half: if the drag had not turned the view, the check after h would pass
    // without h doing anything.
    ASSERT_FALSE(camera().orientation.getValue().equals(first.worldOrientation(), 1e-3f)) << "turned";
    typeKey('h');
    expectLooksFrom(camera(), first, 1.0f, "after h");
}

INSTANTIATE_TEST_SUITE_P(Models, ExaminerWindowWithViewpoints, ::testing::ValuesIn(viewpointCases),
                         [](const ::testing::TestParamInfo<ViewpointCase>& info) { return info.param.name; });

TEST_F(ExaminerWindow, AViewpointKeepsItsFieldOfViewAcrossTheSmallerSideOfAnyWindow)
{
    const ViewpointModel model = viewpointInTransform();
    show(readScene(model.text));
    // Once twice as wide as high, where the height is the smaller side and the height angle is the
    // field of view itself, and once twice as high as wide, where the width is smaller and the
    // angle has to grow.
    for (const std::array<int, 2> shape : {std::array<int, 2>{2 * size, size}, std::array<int, 2>{size, 2 * size}}) {
        glutSetWindow(window->id());
        glutReshapeWindow(shape[0], shape[1]);
        ASSERT_TRUE(pumpUntil([&] { return window->getViewportRegion().getWindowSize()[1] == shape[1]; }));
        const float aspectRatio = static_cast<float>(shape[0]) / static_cast<float>(shape[1]);
        expectLooksFrom(camera(), model.viewpoints.front(), aspectRatio,
                        "reshaped to " + std::to_string(shape[0]) + "x" + std::to_string(shape[1]));
        // Turns the view and goes home in the new shape: home has to give the height angle that
        // suits the present window, not one remembered from another shape.
        drag(GLUT_LEFT_BUTTON, 40, 60, 150, 120);
        window->goHome();
        expectLooksFrom(camera(), model.viewpoints.front(), aspectRatio, "home after the reshape");
    }
}

TEST_F(ExaminerWindow, EachViewpointOfTheMenuIsLookedFromAndStopsASpin)
{
    const ViewpointModel model = severalViewpoints();
    show(readScene(model.text));
    ASSERT_EQ(window->viewpointCount(), 3);
    glutSetMenu(window->commandMenu());
    EXPECT_EQ(glutGet(GLUT_MENU_NUM_ITEMS), 15) << "the Viewpoints submenu follows the viewer's entries";
    for (int i : {2, 1, 0}) {
        // The spin is still running when the command comes. The 300 ms after it would carry the
        // camera away from the viewpoint if the command had not stopped it.
        fling(20, 180);
        pumpFor(100ms);
        window->handleMenu(GlutExaminerWindow::firstViewpointCommand + i);
        pumpFor(300ms);
        expectLooksFrom(camera(), model.viewpoints[static_cast<std::size_t>(i)], 1.0f,
                        "viewpoint " + std::to_string(i));
    }
    typeKey('h');
    expectLooksFrom(camera(), model.viewpoints.front(), 1.0f, "home is the first");

    // A second scene in the same window, so the submenu of the first one has to go again.
    show(readScene(offCentreViewpoint().text));
    glutSetMenu(window->commandMenu());
    EXPECT_EQ(glutGet(GLUT_MENU_NUM_ITEMS), 14) << "one Viewpoint has no submenu";
}

// The pointer of the test run's display rests away from the window, so
// only the entries reported here count.
TEST_F(ExaminerWindow, MenusAreMadeWhenThePointerFirstEntersTheWindowNotBefore)
{
    show(readScene(severalViewpoints().text));
    // Detaching, attaching, changing scenes with and without viewpoints, a click and a pointer
    // leaving: none of these may make a menu before the first entry.
    window->detachCommandMenu();
    window->attachCommandMenu();
    show(redCube());
    show(readScene(severalViewpoints().text));
    press(GLUT_LEFT_BUTTON, 40, 50);
    release(GLUT_LEFT_BUTTON, 40, 50);
    enter(GLUT_LEFT);
    EXPECT_EQ(menusCreated(), 0) << "a menu before the pointer entered";

    enter(GLUT_ENTERED);
    EXPECT_EQ(menusCreated(), 4) << "the command menu with its Draw style, Up axis and Viewpoints submenus";
    enter(GLUT_LEFT);
    enter(GLUT_ENTERED);
    // The count is the same as after the first entry, so a second one keeps the menus that exist.
    EXPECT_EQ(menusCreated(), 4) << "made again";
    glutSetMenu(window->commandMenu());
    EXPECT_EQ(glutGet(GLUT_MENU_NUM_ITEMS), 15);
    EXPECT_EQ(window->presses, 1) << "the left press alone reaches the scene";
}

// freeglut ends the process when a menu is made while another is open: an
// entry then leaves the menus to be made once that menu has closed.
TEST_F(ExaminerWindow, AnEntryWhileAMenuIsOpenMakesTheMenusOnceItHasClosed)
{
    show(redCube());
    // Plays the status report GLUT sends when a menu opens. No menu is really open, so a menu made
    // too soon would show in the count instead of ending the process.
    GlutMaster::menuStatusCallback(GLUT_MENU_IN_USE, 0, 0);
    enter(GLUT_ENTERED);
    // Gives work that was merely put off the time to run, while the menu still counts as open.
    settle();
    EXPECT_EQ(menusCreated(), 0) << "a menu made while another was open";
    GlutMaster::menuStatusCallback(GLUT_MENU_NOT_IN_USE, 0, 0);
    // The loop has to run, as the menus need not be made inside the status callback itself. There
    // are three and not four, because a scene without viewpoints has no Viewpoints submenu.
    EXPECT_TRUE(pumpUntil([] { return menusCreated() == 3; }))
        << menusCreated() << " menus: the command menu, its Draw style and its Up axis";
}

TEST(ViewpointCamera, LabelsAViewpointByItsDescriptionOrElseByItsNumber)
{
    // A plain TEST without the fixture, so no window has set up Coin; this has to come before the
    // first node is read.
    SoDB::init();
    SoSeparator* root = readScene(severalViewpoints().text);
    // The count starts at zero. Code that refs and unrefs the node while it searches would
    // otherwise destroy the scene in passing.
    root->ref();
    glutwin::ViewpointCamera viewpoints;
    viewpoints.find(root);
    ASSERT_EQ(viewpoints.count(), 3);
    EXPECT_EQ(viewpoints.label(0), "Front");
    EXPECT_EQ(viewpoints.label(1), "Viewpoint 2");
    EXPECT_EQ(viewpoints.label(2), "Right side");
    // Comes before the unref, while the nodes of the scene still exist.
    viewpoints.find(nullptr);
    root->unref();
}

TEST_F(ExaminerWindow, TheScenesOwnCameraIsDrivenEvenWithAViewpointBesideIt)
{
    auto* root = new SoSeparator;
    auto* own = new SoPerspectiveCamera;
    own->position.setValue(0.0f, 0.0f, 20.0f);
    root->addChild(own);
    auto* viewpoint = new SoVRMLViewpoint;
    viewpoint->position.setValue(5.0f, 0.0f, 0.0f);
    root->addChild(viewpoint);
    root->addChild(new SoCube);
    show(root);
    EXPECT_EQ(window->getCamera(), own);
    EXPECT_EQ(own->position.getValue(), SbVec3f(0.0f, 0.0f, 20.0f));
    // The file's camera takes precedence, and its viewpoints are then not offered at all.
    EXPECT_EQ(window->viewpointCount(), 0);
}

TEST_F(ExaminerWindow, AViewpointLookingAwayShowsNothingUntilViewAll)
{
    show(readScene(viewpointLookingAway().text));
    EXPECT_EQ(drawnPixel(middle, middle)[0], 0) << "the file looks away from the boxes";
    typeKey('v');
    // Fits the view to the boxes instead of returning to the viewpoint, which is what h would do.
    EXPECT_GT(drawnPixel(middle, middle)[0], 150) << "v shows the red box";
}

struct SetHomeCase {
    const char* name;
    // Shift and H, as GLUT reports them, rather than the menu.
    bool byShiftH;
};

void PrintTo(const SetHomeCase& row, std::ostream* out)
{
    *out << row.name;
}

const SetHomeCase setHomeCases[] = {{"menu", false}, {"shift_h", true}};

class ExaminerWindowSetHome : public ExaminerWindow, public ::testing::WithParamInterface<SetHomeCase> {};

TEST_P(ExaminerWindowSetHome, TheViewAsItIsBecomesHomeAndASpinStops)
{
    show(redCube());
    drag(GLUT_LEFT_BUTTON, 40, 60, 150, 120);
    // Sets the view spinning after the drag, so that home is set from a view in motion; the
    // command has to stop it and store one definite view.
    fling(20, 180);
    pumpFor(100ms);
    if (GetParam().byShiftH) {
        // Shift is reported through the modifiers and the key arrives as a capital, as GLUT would
        // deliver it.
        reportedModifiers = GLUT_ACTIVE_SHIFT;
        typeKey('H');
        reportedModifiers = 0;
    } else {
        window->handleMenu(GlutExaminerWindow::setHomeCommand);
    }
    // Noted immediately after the command, before the loop runs again. If the spin went on, the
    // comparison after 300 ms would show it.
    const SbVec3f position = camera().position.getValue();
    const SbRotation orientation = camera().orientation.getValue();
    pumpFor(300ms);
    EXPECT_TRUE(camera().orientation.getValue().equals(orientation, 1e-6f)) << "the spin stopped";
    drag(GLUT_MIDDLE_BUTTON, 60, middle, 140, 120);
    drag(GLUT_LEFT_BUTTON, 150, 60, 40, 120);
    ASSERT_FALSE(camera().position.getValue().equals(position, 1e-3f));
    typeKey('h');
    EXPECT_TRUE(camera().position.getValue().equals(position, 1e-5f)) << "h goes to the view set";
    EXPECT_TRUE(camera().orientation.getValue().equals(orientation, 1e-6f));
}

INSTANTIATE_TEST_SUITE_P(Ways, ExaminerWindowSetHome, ::testing::ValuesIn(setHomeCases),
                         [](const ::testing::TestParamInfo<SetHomeCase>& info) { return info.param.name; });

// A default SoSphere has a radius of 1, so its bounding box is that of redCube's cube.
SoSeparator* redBall()
{
    return inRed(new SoSphere);
}

// What each style leaves of a red ball seen face-on, counted in a square of
// 40 pixels (1600) at its middle: lit pixels (red above 20) and bright ones
// (above 150); and in a square of 9 at the right edge of its bounding box.
struct DrawStyleCase {
    const char* name;
    DrawStyle style;
    // Bounds on the lit pixels out of 1600. The dark ones are counted as the rest, so leastDark
    // limits the lit ones from above once more, and the two have to agree: the points style has at
    // most 400 lit and so at least 1200 dark.
    int leastLit;
    int mostLit;
    int leastDark;
    // Lit pixels at the edge of the ball's box, where only the box style
    // draws.
    bool boxEdgeLit;
};

void PrintTo(const DrawStyleCase& row, std::ostream* out)
{
    *out << row.name;
}

constexpr int middleSquare = 40 * 40;

// The bounds are wide, because the number of pixels that lines and points cover depends on the
// rasteriser. They only need to keep filled, lined, dotted and empty apart.
const DrawStyleCase drawStyleCases[] = {
    {"as_is", DrawStyle::asIs, middleSquare, middleSquare, 0, false},
    // The lines of the near half alone, in the ball's own red.
    {"hidden_line", DrawStyle::hiddenLine, 50, middleSquare / 2, middleSquare / 2, false},
    // Filled, with black lines over it.
    {"wireframe_overlay", DrawStyle::wireframeOverlay, middleSquare / 2, middleSquare - 50, 50, false},
    {"wireframe", DrawStyle::wireframe, 50, middleSquare / 2, middleSquare / 2, false},
    {"points", DrawStyle::points, 5, middleSquare / 4, middleSquare * 3 / 4, false},
    {"bounding_box", DrawStyle::boundingBox, 0, 0, middleSquare, true},
};

class ExaminerWindowDrawStyle : public ExaminerWindow, public ::testing::WithParamInterface<DrawStyleCase> {};

TEST_P(ExaminerWindowDrawStyle, DrawsTheBallAsTheStyleSaysFromTheMenuAndBackAsIs)
{
    const DrawStyleCase& row = GetParam();
    show(redBall());
    // The ball's box: its front square, projected.
    SbVec3f boxEdge;
    // The point (1, 0, 1) is in the middle of the right edge of the box's front face. That face is
    // nearer to the camera than the ball's outline, so it projects farther out, and the small
    // square around it stays clear of the ball.
    camera().getViewVolume(1.0f).projectToScreen(SbVec3f(1.0f, 0.0f, 1.0f), boxEdge);
    const int boxEdgeX = static_cast<int>(std::lround(boxEdge[0] * size));
    window->handleMenu(GlutExaminerWindow::firstDrawStyleCommand + static_cast<int>(row.style));
    EXPECT_EQ(window->drawStyle(), row.style);
    EXPECT_EQ(window->isWireframe(), row.style == DrawStyle::wireframe);
    const int lit = redPixelsAround(middle, middle, 40, 20);
    const int dark = middleSquare - lit;
    EXPECT_GE(lit, row.leastLit);
    EXPECT_LE(lit, row.mostLit);
    EXPECT_GE(dark, row.leastDark);
    EXPECT_EQ(redPixelsAround(boxEdgeX, middle, 9, 150) > 0, row.boxEdgeLit) << "the box's edge at x " << boxEdgeX;
    // Counts with the high threshold here: the fill between the black lines has to be as bright as
    // a lit surface and not merely visible.
    if (row.style == DrawStyle::wireframeOverlay) {
        EXPECT_GT(redPixelsAround(middle, middle, 40, 150), middleSquare / 2) << "filled and lit below the lines";
    }
    window->handleMenu(GlutExaminerWindow::firstDrawStyleCommand + static_cast<int>(DrawStyle::asIs));
    EXPECT_EQ(redPixelsAround(middle, middle, 40, 20), middleSquare) << "as is again";
}

INSTANTIATE_TEST_SUITE_P(Styles, ExaminerWindowDrawStyle, ::testing::ValuesIn(drawStyleCases),
                         [](const ::testing::TestParamInfo<DrawStyleCase>& info) { return info.param.name; });

TEST_F(ExaminerWindow, HiddenLineHidesTheFarHalfThatWireframeShows)
{
    show(redBall());
    // Any red at all: the far half's lines face away from the headlight, and
    // only the ambient light shows them, dimly.
    window->setDrawStyle(DrawStyle::wireframe);
    // Coin's default ambient of 0.2 under an ambient light of 0.2 gives about 10 of 255, so a
    // threshold of 4 catches the unlit lines of the far half, which the 20 used elsewhere would
    // miss.
    const int wireframe = redPixelsAround(middle, middle, 40, 4);
    window->setDrawStyle(DrawStyle::hiddenLine);
    const int hiddenLine = redPixelsAround(middle, middle, 40, 4);
    // Asks for a quarter more and not for double, since lines of the far half fall partly on those
    // of the near half. With 400 pixels in hidden line, wireframe needs more than 500.
    EXPECT_GT(wireframe, hiddenLine * 5 / 4);
}

class ExaminerWindowWhileMoving : public ExaminerWindow {
protected:
    // A left drag that stops a moment before the end, the button still held.
    void turnAndHold()
    {
        // The moves go to 70, 80, 90 and 100, so the tests release at x = 100, where the pointer
        // stopped.
        press(GLUT_LEFT_BUTTON, 60, middle);
        for (int step = 1; step <= 4; ++step) {
            pumpFor(10ms);
            moveTo(60 + 10 * step, middle);
        }
        // Long enough for a frame to show the last move, while the button is still down.
        pumpFor(50ms);
    }
};

TEST_F(ExaminerWindowWhileMoving, TheBoundingBoxStandsInUntilTheCameraIsStill)
{
    show(redBall());
    window->handleMenu(GlutExaminerWindow::movingBoundingBoxCommand);
    EXPECT_EQ(window->movingDrawStyle(), MovingDrawStyle::boundingBox);
    EXPECT_EQ(redPixelsAround(middle, middle, 40, 20), middleSquare) << "as is while still";
    turnAndHold();
    // The turned box's outline may cross the square: a line, not the ball.
    EXPECT_LT(redPixelsAround(middle, middle, 40, 20), middleSquare / 10) << "boxes while the camera turns";
    // With the pointer at rest before the release, no spin begins, and the camera really is still
    // afterwards. The second wait gives the window time to draw the ball in full again.
    pumpFor(150ms);
    release(GLUT_LEFT_BUTTON, 100, middle);
    pumpFor(500ms);
    EXPECT_EQ(redPixelsAround(middle, middle, 40, 20), middleSquare) << "as is once still";

    window->handleMenu(GlutExaminerWindow::movingAsStillCommand);
    turnAndHold();
    EXPECT_EQ(redPixelsAround(middle, middle, 40, 20), middleSquare) << "as still while it turns";
    release(GLUT_LEFT_BUTTON, 100, middle);
}

// The scenes with nothing much to see; the camera must stay finite in each
// whatever the user does.
struct DegenerateScene {
    const char* name;
    // A function, because the table is filled before main runs, when Coin has not been initialised
    // and no node may be made.
    SoSeparator* (*build)();
};

void PrintTo(const DegenerateScene& scene, std::ostream* out)
{
    *out << scene.name;
}

// A bounding box around a single point has no size, so fitting a view to it cannot divide by its
// width or radius.
SoSeparator* pointAt(float x, float y, float z)
{
    auto* root = new SoSeparator;
    auto* coordinates = new SoCoordinate3;
    coordinates->point.setValue(x, y, z);
    root->addChild(coordinates);
    root->addChild(new SoPointSet);
    return root;
}

// Scenes for the limits of the arithmetic: no box at all, a box without size, and coordinates so
// large that their squares, about 1e60, do not fit in a float and turn into infinity. A length
// computed naively in float would then spoil the camera.
const std::vector<DegenerateScene> degenerateScenes{
    {"empty", [] { return new SoSeparator; }},
    {"only a camera",
     [] {
         auto* root = new SoSeparator;
         root->addChild(new SoPerspectiveCamera);
         return root;
     }},
    {"one point", [] { return pointAt(1.0f, 2.0f, 3.0f); }},
    {"a box of zero size",
     [] {
         auto* root = new SoSeparator;
         auto* flat = new SoCube;
         flat->width = 0.0f;
         flat->height = 0.0f;
         flat->depth = 0.0f;
         root->addChild(flat);
         return root;
     }},
    {"a point at 1e30", [] { return pointAt(1e30f, -1e30f, 1e30f); }},
    {"coordinates of 1e30",
     [] {
         auto* root = new SoSeparator;
         auto* coordinates = new SoCoordinate3;
         coordinates->point.set1Value(0, SbVec3f(-1e30f, -1e30f, -1e30f));
         coordinates->point.set1Value(1, SbVec3f(1e30f, 1e30f, 1e30f));
         root->addChild(coordinates);
         root->addChild(new SoPointSet);
         return root;
     }},
    {"an orthographic camera and a point",
     [] {
         auto* root = pointAt(0.0f, 0.0f, 0.0f);
         root->insertChild(new SoOrthographicCamera, 0);
         return root;
     }},
};

class ExaminerWindowInDegenerateScene : public ExaminerWindow, public ::testing::WithParamInterface<DegenerateScene> {};

TEST_P(ExaminerWindowInDegenerateScene, TheCameraStaysFiniteWhateverTheUserDoes)
{
    {
        show(GetParam().build());
        // The steps build on one another: each starts from the view that the one before left, so
        // an odd state is carried on. The two toggles in the list cancel, and a round ends with
        // the kind of camera it began with. In the scene with an orthographic camera, the names of
        // those steps are the wrong way round.
        std::vector<std::pair<const char*, std::function<void()>>> steps{
            {"rotate", [&] { drag(GLUT_LEFT_BUTTON, 30, 30, 170, 150); }},
            {"spin",
             [&] {
                 fling(20, 180);
                 pumpFor(300ms);
             }},
            {"stop",
             [&] {
                 press(GLUT_LEFT_BUTTON, middle, middle);
                 release(GLUT_LEFT_BUTTON, middle, middle);
             }},
            {"pan", [&] { drag(GLUT_MIDDLE_BUTTON, 10, 10, 190, 190); }},
            {"zoom in", [&] { wheel(40); }},
            {"zoom out", [&] { wheel(-80); }},
            {"control drag",
             [&] {
                 glutSetWindow(window->id());
                 GlutMaster::specialCallback(GLUT_KEY_CTRL_L, middle, middle);
                 drag(GLUT_LEFT_BUTTON, middle, 10, middle, 190);
                 GlutMaster::specialUpCallback(GLUT_KEY_CTRL_L, middle, middle);
             }},
            {"zoom drag out",
             [&] { dragWith(GLUT_MIDDLE_BUTTON, {GLUT_KEY_CTRL_L}, GLUT_ACTIVE_CTRL, 10, 190, 10, 10); }},
            {"zoom drag in",
             [&] {
                 // Each drag goes 180 pixels down, a factor of e^-18 in a window 200 high, so
                 // three in a row push far beyond any sensible view and up against the limit.
                 for (int i = 0; i < 3; ++i) {
                     dragWith(GLUT_MIDDLE_BUTTON, {GLUT_KEY_CTRL_L}, GLUT_ACTIVE_CTRL, 10, 10, 10, 190);
                 }
             }},
            {"seek",
             [&] {
                 typeKey('s');
                 press(GLUT_LEFT_BUTTON, middle, middle);
                 release(GLUT_LEFT_BUTTON, middle, middle);
                 pumpFor(500ms);
             }},
            {"view all", [&] { window->viewAll(); }},
            {"orthographic", [&] { window->toggleCameraType(); }},
            {"zoom in orthographic", [&] { wheel(40); }},
            {"zoom out orthographic", [&] { wheel(-80); }},
            {"zoom drag orthographic",
             [&] {
                 dragWith(GLUT_LEFT_BUTTON, {GLUT_KEY_CTRL_L, GLUT_KEY_SHIFT_L}, GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT,
                          10, 10, 10, 190);
                 dragWith(GLUT_LEFT_BUTTON, {GLUT_KEY_CTRL_L, GLUT_KEY_SHIFT_L}, GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT,
                          10, 190, 10, 10);
             }},
            {"perspective", [&] { window->toggleCameraType(); }},
            {"home", [&] { window->goHome(); }},
        };
        // The second round meets the window after a complete first one, so values left behind by a
        // zoom, a seek or a toggle are tried as well.
        for (int round = 0; round < 2; ++round) {
            for (const auto& step : steps) {
                step.second();
                // A frame lets spin and seek move the camera too.
                window->handleDisplay();
                ASSERT_TRUE(finite(camera().position.getValue())) << step.first;
                ASSERT_TRUE(finite(camera().orientation.getValue())) << step.first;
                ASSERT_TRUE(std::isfinite(camera().focalDistance.getValue())) << step.first;
                ASSERT_TRUE(std::isfinite(camera().nearDistance.getValue())) << step.first;
                ASSERT_TRUE(std::isfinite(camera().farDistance.getValue())) << step.first;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ExaminerWindowInDegenerateScene, ::testing::ValuesIn(degenerateScenes),
                         [](const ::testing::TestParamInfo<DegenerateScene>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != 0; ++c) {
                                 // googletest allows letters, digits and underscores in a name, so
                                 // "a box of zero size" becomes a_box_of_zero_size. The cast is
                                 // needed because isalnum is undefined for negative values, which
                                 // a plain char can have.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

// A sky behind a box of VRML97 that has no Material, beside one that has.
const char* const boxesBeforeASky = "#VRML V2.0 utf8\nBackground { skyColor [0 0 1] }\n"
                                    "Transform { translation -1.5 0 0 children Shape {\n"
                                    "  appearance Appearance {} geometry Box {} } }\n"
                                    "Transform { translation 1.5 0 0 children Shape {\n"
                                    "  appearance Appearance { material Material { diffuseColor 1 0 0 } }\n"
                                    "  geometry Box {} } }\n";

TEST_F(ExaminerWindow, AShapeWithoutAMaterialIsWhiteAndTheWindowsBackgroundHidesTheSkyWhenAsked)
{
    SoSeparator* root = readScene(boxesBeforeASky);
    ASSERT_NE(root, nullptr);
    show(root);
    const int left = size / 4;
    const int right = size * 3 / 4;
    // Exactly 255 in all three parts is more than a lit white surface would reliably give. VRML
    // leaves a shape without a Material unlit, and this checks that the headlight does not act on
    // it.
    EXPECT_EQ(drawnPixel(left, middle), (std::array<int, 3>{255, 255, 255})) << "unlit and white";
    EXPECT_EQ(drawnPixel(right, middle)[1], 0) << "the red box as it was";
    EXPECT_EQ(drawnPixel(0, 0), (std::array<int, 3>{0, 0, 255})) << "the sky";

    // With false, the colour is just what shows when the scene has no sky of its own; with true,
    // below, it takes the sky's place. The white box is read again at the end to show that the
    // change stays in the background.
    window->setBackground(SbColor(0.0f, 1.0f, 0.0f), false);
    EXPECT_EQ(drawnPixel(0, 0), (std::array<int, 3>{0, 0, 255})) << "the sky still wins";
    window->setBackground(SbColor(0.0f, 1.0f, 0.0f), true);
    EXPECT_EQ(drawnPixel(0, 0), (std::array<int, 3>{0, 255, 0})) << "the window's own background";
    EXPECT_EQ(drawnPixel(left, middle), (std::array<int, 3>{255, 255, 255}));
}

} // namespace
