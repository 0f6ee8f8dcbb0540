#ifndef GLUTWIN_GLUTEXAMINERWINDOW_H
#define GLUTWIN_GLUTEXAMINERWINDOW_H

#include "glutwin/DrawStyle.h"
#include "glutwin/ExaminerScene.h"
#include "glutwin/Export.h"
#include "glutwin/GlutWindowInventor.h"
#include "glutwin/UpAxis.h"

#include <memory>

class ExaminerScene;
class SbColor;
class SbRotation;
class SbVec3f;
class SoCamera;
class SoEvent;

namespace glutwin {
class FramePacing;
class NavigationInput;
}

// An Inventor window that lets the user look around any scene: Coin's
// examiner navigation turns, pans, zooms, spins and seeks the camera.
//
// setSceneGraph takes any root. The window drives the first camera in it, or
// puts a perspective camera in front of the scene that looks from the first
// VRML Viewpoint in it (transforms above it applied; its field of view holds
// whatever the window's shape), or else is fitted to the whole scene; a
// headlight follows the camera. With several Viewpoints the menu lists them;
// a window made with samples (GLUT_MULTISAMPLE) offers Antialiasing, which
// turns multisampling off and on. Every input event goes to the scene
// first (draggers, manipulators, selection) and navigates only when the scene
// leaves it unhandled; the moves of a drag that arrive between two frames
// navigate as one, the newest, at the next frame. Spins and seeks animate
// through Inventor's sensors, which are serviced for the whole process with
// one-shot timers armed for exactly what is pending, at no more than 60
// frames a second; when nothing moves nothing runs. Those timers take a path
// of their own: every timer code below the tick is the derived class's, as in
// any window.
// What the window shows, and how it draws a frame of it, is an ExaminerScene
// of its own, which a picture drawn without a window shares.
// The window watches key releases (Shift and Control switch the drags), and
// makes its menus when the pointer first enters it (MenuTiming::onEntry). The
// program owns the object, as for every window; use it only from the thread
// that runs GLUT's main loop.
class GLUTWIN_EXPORT GlutExaminerWindow : public GlutWindowInventor {
public:
    // The commands this window adds to the command menu, after the window's
    // own four. wireframeCommand has no entry of its own any more: it turns
    // the wireframe style on and off, which the Draw style submenu offers.
    static constexpr int viewAllCommand = 0xFF10;
    static constexpr int homeCommand = 0xFF11;
    static constexpr int seekCommand = 0xFF12;
    static constexpr int cameraTypeCommand = 0xFF13;
    static constexpr int wireframeCommand = 0xFF14;
    static constexpr int headlightCommand = 0xFF15;
    static constexpr int setHomeCommand = 0xFF16;
    // Offered only by a window made with samples (GLUT_MULTISAMPLE).
    static constexpr int antialiasCommand = 0xFF17;
    // The "Draw style" submenu: a style chooses firstDrawStyleCommand plus
    // its value in DrawStyle; the styles while moving follow.
    static constexpr int firstDrawStyleCommand = 0xFF20;
    static constexpr int movingAsStillCommand = 0xFF28;
    static constexpr int movingBoundingBoxCommand = 0xFF29;
    // The ground grid and the axes triad, on and off.
    static constexpr int gridCommand = 0xFF40;
    static constexpr int axesCommand = 0xFF41;
    // The "Up axis" submenu: an axis chooses firstUpAxisCommand plus its
    // value in UpAxis.
    static constexpr int firstUpAxisCommand = 0xFF48;
    // The entry of Viewpoint i in the "Viewpoints" submenu chooses
    // firstViewpointCommand + i.
    static constexpr int firstViewpointCommand = 0x10000;

    GlutExaminerWindow(const std::string& title, int width, int height, int x, int y, unsigned int displayMode);
    ~GlutExaminerWindow() override;

    // How the next setSceneGraph places the camera first: the up axis, the
    // angles, the Viewpoint, or a fit whatever the scene brings.
    void setFirstView(const ExaminerScene::FirstView& first);
    // Shows root below the window's own nodes (draw styles, headlight and, when
    // root holds no camera, the inserted camera); getSceneGraph gives the
    // window's root. Null shows nothing.
    void setSceneGraph(SoNode* root) override;
    // Shows root as setSceneGraph does, but the camera stays where it is:
    // its kind, place, direction, focal distance and view size. A spin or a
    // seek stops. The home view is root's own, as setSceneGraph gives it.
    void replaceSceneGraph(SoNode* root);
    // Whether the camera shows another view than the one that setSceneGraph
    // gave it (any navigation, seek, Home, View all, Viewpoint or change of
    // the camera's kind since), or a spin or a seek is under way.
    bool isViewMoved() const;
    // The scene first; an event that the scene does not handle navigates.
    SbBool processEvent(const SoEvent* event) override;

    SoCamera* getCamera() const;
    // Fits the camera to the whole scene; a scene with nothing to see leaves
    // the camera as it is.
    void viewAll();
    // Back to the home view: the view the scene was opened with, or the one
    // set since.
    void goHome();
    // Stops a spin or a seek; the view as it is becomes the home view.
    void setHome();
    // The VRML Viewpoints that the window's own camera can look from: those
    // of a scene without a camera of its own, in the order of the file.
    int viewpointCount() const;
    // Stops a spin or a seek and looks from Viewpoint index.
    void goToViewpoint(int index);
    // Stops a spin or a seek and puts the camera at position, turned by
    // orientation (both in the coordinates of the camera's place in the
    // graph), its clipping planes fitted to the scene from there.
    void placeCamera(const SbVec3f& position, const SbRotation& orientation);
    void setHeadlight(bool on);
    bool isHeadlightOn() const;
    // See ExaminerScene::setBackground.
    void setBackground(const SbColor& colour, bool overSceneBackgrounds);
    // The samples a pixel that the window was made with: 0 unless its display
    // mode asked for GLUT_MULTISAMPLE and GLUT found a visual with them.
    int sampleCount() const { return samples; }
    // Multisampling on or off, for a window with samples; on from the start.
    void setAntialiasing(bool on);
    bool isAntialiasing() const { return samples > 0 && antialiasing; }
    // Stops a spin or a seek and stands the model on axis: the fitted front
    // view of that axis, turned by the first view's angles, which becomes
    // the home view.
    void setUpAxis(UpAxis axis);
    UpAxis upAxis() const;
    // Whether the view shows none of the scene (ExaminerScene::showsNoneOfScene).
    bool showsNoneOfScene() const;
    // The ground grid at the model's foot, across the up axis.
    void setGrid(bool on);
    bool isGridOn() const;
    // The axes triad in the lower left corner.
    void setAxes(bool on);
    bool isAxesOn() const;
    void setDrawStyle(DrawStyle style);
    DrawStyle drawStyle() const;
    void setMovingDrawStyle(MovingDrawStyle style);
    MovingDrawStyle movingDrawStyle() const;
    // The wireframe style on, or off to draw as is.
    void setWireframe(bool on);
    bool isWireframe() const;
    // Replaces the camera by one of the other kind, perspective or
    // orthographic, showing as much at the focal distance.
    void toggleCameraType();
    // The next left click that the scene does not handle seeks to the picked
    // point.
    void startSeek();

    void handleOpen() override;
    void handleClose() override;
    void handleDisplay() override;
    void handleMenu(int command) override;
    void handleMotion(int x, int y) override;
    void handleReshape(int width, int height) override;
    void handleSpecial(int key, int x, int y) override;
    void handleSpecialUp(int key, int x, int y) override;

private:
    static void frameRequested(void* pacing, SoSceneManager* manager);
    void addMenuEntries();
    // The Viewpoints submenu, for a scene with several.
    void listViewpoints();

    GlutMenu* viewpointMenu = nullptr;
    int samples = 0;
    bool antialiasing = true;
    // The parts this window is made of, each with its own job; declared in
    // the order they need each other.
    std::unique_ptr<ExaminerScene> view;
    std::unique_ptr<glutwin::FramePacing> framePacing;
    std::unique_ptr<glutwin::NavigationInput> navigation;
};

#endif
