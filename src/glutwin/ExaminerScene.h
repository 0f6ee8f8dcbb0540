#ifndef GLUTWIN_EXAMINERSCENE_H
#define GLUTWIN_EXAMINERSCENE_H

#include "glutwin/Export.h"
#include "glutwin/UpAxis.h"

#include <Inventor/SbLinear.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SbBox3f;
class SbColor;
class SoCamera;
class SoNode;
class SoSceneManager;
class SoSeparator;
class SoSwitch;

namespace glutwin {
class AxesTriad;
class CameraGuard;
class DrawStyles;
class GroundGrid;
class ViewpointCamera;
}

// What an examiner window shows, apart from the window: its own nodes in
// front of a scene (the draw styles, a headlight that follows the camera,
// and a camera when the scene has none), the camera placed as the window
// first places it (the scene's own, or one that looks from the first VRML
// Viewpoint or is fitted to the whole scene) and a frame drawn as the window
// draws it: the graph through the scene manager, then the draw style's
// second pass, which is no node of the graph. GlutExaminerWindow is made of
// one; a picture drawn without a window (into a framebuffer object of a
// context of its own) makes one for a scene manager of its own, so that it
// is the window's first frame. VRML is drawn as VRML97 means it where Coin
// does otherwise (a Shape without a Material is unlit and white), without a
// change to the scene graph. It holds a reference to its nodes and the
// scene shown; the scene manager must outlive it. One thread, the one that
// draws.
// The first view stands the model on an up axis and may be turned, as a
// FirstView asks; "view all" fits the projected corners of the scene's box
// into nine tenths of the view's limiting side (fittedShare). A ground grid
// and an axes triad may be shown with the scene; neither counts as part of
// it.
class GLUTWIN_EXPORT ExaminerScene {
public:
    // How setSceneGraph places the camera first.
    struct FirstView {
        // The axis the model stands on. Unset: +Y for a view fitted to the
        // scene, or for a view the scene gives (its camera, a Viewpoint)
        // the axis nearest to that view's up.
        std::optional<UpAxis> up;
        // Degrees the view goes round the up axis (the camera moves to its
        // right for a positive angle) and then tilts towards it (the camera
        // rises), about the focal point: after the scene's own view, or
        // before the fit of a fitted one, so that the turned view is fitted.
        float azimuth = 0.0f;
        float elevation = 0.0f;
        // The Viewpoint looked from, counted from 0, when the camera looks
        // from one; past the last, the last.
        int viewpoint = 0;
        // Fitted to the whole scene from the front of the up axis, whatever
        // camera or Viewpoint the scene brings.
        bool fit = false;
    };

    // Makes the graph the manager's: the manager draws the window's root.
    explicit ExaminerScene(SoSceneManager& manager);
    ~ExaminerScene();

    ExaminerScene(const ExaminerScene&) = delete;
    ExaminerScene& operator=(const ExaminerScene&) = delete;

    // Shows root (null shows nothing) below the window's own nodes, with the
    // camera placed for the manager's viewport region: root's first camera
    // as the file set it, its first Viewpoint (or the one FirstView names),
    // or the whole of it in view; turned and stood up as FirstView says.
    // That view is the home view and the scene's own.
    void setSceneGraph(SoNode* root);
    // The window's root, whose last child is the scene.
    SoSeparator* root() const { return viewerRoot; }
    SoNode* scene() const { return sceneRoot; }
    SoCamera* camera() const { return camera_; }

    // The labels (ViewpointCamera::label: the description, or "Viewpoint
    // N") of the VRML Viewpoints that the camera put in front of root looks
    // from, in the order of the file; none for a root that brings a camera
    // of its own, which is driven as the file sets it.
    static std::vector<std::string> viewpointLabels(SoNode* root);
    // For the next setSceneGraph.
    void setFirstView(const FirstView& first) { firstView_ = first; }
    const FirstView& firstView() const { return firstView_; }
    // The axis the model stands on now (FirstView::up).
    UpAxis upAxis() const { return up; }
    // Stands the model on axis from here on: the view is the first view of
    // a fitted scene for that axis, turned by the first view's angles, and
    // becomes the home view.
    void setUpAxis(UpAxis axis);
    // Whether the camera's view volume misses the whole scene's box (a
    // file's camera or Viewpoint that looks away); false for a scene with
    // nothing to see.
    bool showsNoneOfScene() const;
    // The ground grid at the model's foot, across the up axis.
    void setGrid(bool on);
    bool isGridOn() const;
    // The axes triad in the lower left corner.
    void setAxes(bool on);
    bool isAxesOn() const;

    // Fits the camera to the whole scene, looking the way it looks, rolled
    // so that the up axis is up in the view; a scene with nothing to see
    // leaves the camera as it is.
    void viewAll();
    // Looks from Viewpoint index, which must be one of the scene's.
    void lookThroughViewpoint(int index);
    // Puts the camera at position, turned by orientation (both in the
    // coordinates of the camera's place in the graph), its clipping planes
    // fitted to the scene from there.
    void placeCamera(const SbVec3f& position, const SbRotation& orientation);
    // After the manager's viewport region changed: the camera takes its
    // proportions, a Viewpoint's field of view held.
    void fitCameraToViewport();
    // Back to the home view.
    void goHome();
    // Replaces the camera by one of the other kind, perspective or
    // orthographic, showing as much at the focal distance; false when the
    // camera's place in the graph leaves no way to.
    bool toggleCameraType();
    void setHeadlight(bool on);
    bool isHeadlightOn() const;
    // The colour behind the scene (the manager's background colour, black
    // unless it was set); overSceneBackgrounds shows it in place of the
    // scene's own VRML Backgrounds too, which otherwise win.
    void setBackground(const SbColor& colour, bool overSceneBackgrounds);

    // The whole scene's box in world coordinates; empty without a scene.
    SbBox3f sceneBox() const;

    // Draws a frame into the current context, as the window draws each of
    // its frames: the manager renders the graph (clearing to its background
    // colour), then the draw style's second pass follows.
    void drawFrame();

    glutwin::CameraGuard& cameraGuard() const { return *guard; }
    glutwin::DrawStyles& drawStyles() const { return *styles; }
    glutwin::ViewpointCamera& viewpoints() const { return *viewpointList; }

private:
    // The first view of a fitted scene for the up axis.
    void placeFittedView();
    void fitToScene();

    SoSceneManager& manager;
    SoSeparator* viewerRoot;
    SoSwitch* headlightSwitch;
    SoNode* sceneRoot = nullptr;
    SoCamera* camera_ = nullptr;
    bool cameraInserted = false;
    bool sceneBackgroundsShown = true;
    // The camera looks from a Viewpoint and keeps its field of view as VRML
    // means it.
    bool viewpointFieldOfView = false;
    std::unique_ptr<glutwin::ViewpointCamera> viewpointList;
    std::unique_ptr<glutwin::DrawStyles> styles;
    std::unique_ptr<glutwin::CameraGuard> guard;
    std::unique_ptr<glutwin::GroundGrid> grid;
    std::unique_ptr<glutwin::AxesTriad> axes;
    FirstView firstView_;
    UpAxis up = UpAxis::plusY;
};

#endif
