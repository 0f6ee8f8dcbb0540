#ifndef GLUTWIN_EXAMINERSCENE_H
#define GLUTWIN_EXAMINERSCENE_H

#include "glutwin/Export.h"

#include <Inventor/SbLinear.h>

#include <memory>

class SbBox3f;
class SbColor;
class SoCamera;
class SoNode;
class SoSceneManager;
class SoSeparator;
class SoSwitch;

namespace glutwin {
class CameraGuard;
class DrawStyles;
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
class GLUTWIN_EXPORT ExaminerScene {
public:
    // Makes the graph the manager's: the manager draws the window's root.
    explicit ExaminerScene(SoSceneManager& manager);
    ~ExaminerScene();

    ExaminerScene(const ExaminerScene&) = delete;
    ExaminerScene& operator=(const ExaminerScene&) = delete;

    // Shows root (null shows nothing) below the window's own nodes, with the
    // camera placed for the manager's viewport region: root's first camera
    // as the file set it, its first Viewpoint, or the whole of it in view.
    // That view is the home view and the scene's own.
    void setSceneGraph(SoNode* root);
    // The window's root, whose last child is the scene.
    SoSeparator* root() const { return viewerRoot; }
    SoNode* scene() const { return sceneRoot; }
    SoCamera* camera() const { return camera_; }

    // Fits the camera to the whole scene; a scene with nothing to see leaves
    // the camera as it is.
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

    // The whole scene's box in world coordinates.
    SbBox3f sceneBox() const;

    // Draws a frame into the current context, as the window draws each of
    // its frames: the manager renders the graph (clearing to its background
    // colour), then the draw style's second pass follows.
    void drawFrame();

    glutwin::CameraGuard& cameraGuard() const { return *guard; }
    glutwin::DrawStyles& drawStyles() const { return *styles; }
    glutwin::ViewpointCamera& viewpoints() const { return *viewpointList; }

private:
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
};

#endif
