// The examiner window's commands: its entries of the right-button menu, the
// submenus among them, and what each one does.

#include "glutwin/GlutExaminerWindow.h"

#include "glutwin/ExaminerScene.h"
#include "glutwin/internal/ViewpointCamera.h"

#include <iterator>

// The constructor calls this once samples is known, since the antialiasing entry depends on it.
// The numbers given to the entries here come back to handleMenu.
void GlutExaminerWindow::addMenuEntries()
{
    rightMenu.addEntry("View all", viewAllCommand);
    rightMenu.addEntry("Home", homeCommand);
    rightMenu.addEntry("Set home", setHomeCommand);
    rightMenu.addEntry("Seek", seekCommand);
    rightMenu.addEntry("Perspective / orthographic", cameraTypeCommand);
    // addSubmenu may return null; the styles are then left out and the rest of the menu is still
    // built.
    if (GlutMenu* styles = rightMenu.addSubmenu("Draw style")) {
        // The order must be that of DrawStyle, because handleMenu casts the offset back:
        // "Wireframe" is entry 3, so it sends firstDrawStyleCommand + 3.
        const char* const labels[] = {"As is",     "Hidden line", "Wireframe overlay",
                                      "Wireframe", "Points",      "Bounding box"};
        for (int style = 0; style < static_cast<int>(std::size(labels)); ++style) {
            styles->addEntry(labels[style], firstDrawStyleCommand + style);
        }
        styles->addEntry("While moving: as still", movingAsStillCommand);
        styles->addEntry("While moving: bounding box", movingBoundingBoxCommand);
    }
    rightMenu.addEntry("Headlight", headlightCommand);
    if (samples > 0) {
        rightMenu.addEntry("Antialiasing", antialiasCommand);
    }
    // As with the styles, the labels follow the order of UpAxis, ending at minusZ.
    if (GlutMenu* axes = rightMenu.addSubmenu("Up axis")) {
        const char* const labels[] = {"+X", "-X", "+Y", "-Y", "+Z", "-Z"};
        for (int axis = 0; axis < static_cast<int>(std::size(labels)); ++axis) {
            axes->addEntry(labels[axis], firstUpAxisCommand + axis);
        }
    }
    rightMenu.addEntry("Grid", gridCommand);
    rightMenu.addEntry("Axes", axesCommand);
}

// Single commands are matched first, then the three numbered ranges; whatever is left goes to the
// base class.
void GlutExaminerWindow::handleMenu(int command)
{
    switch (command) {
    case viewAllCommand: viewAll(); return;
    case homeCommand: goHome(); return;
    case setHomeCommand: setHome(); return;
    case seekCommand: startSeek(); return;
    case cameraTypeCommand: toggleCameraType(); return;
    case wireframeCommand: setWireframe(!isWireframe()); return;
    case headlightCommand: setHeadlight(!isHeadlightOn()); return;
    case antialiasCommand: setAntialiasing(!isAntialiasing()); return;
    case movingAsStillCommand: setMovingDrawStyle(MovingDrawStyle::asStill); return;
    case movingBoundingBoxCommand: setMovingDrawStyle(MovingDrawStyle::boundingBox); return;
    case gridCommand: setGrid(!isGridOn()); return;
    case axesCommand: setAxes(!isAxesOn()); return;
    default: break;
    }
    // The last enumerator bounds the range, so a style added after boundingBox would not be
    // recognised until this test is changed too.
    if (command >= firstDrawStyleCommand
        && command <= firstDrawStyleCommand + static_cast<int>(DrawStyle::boundingBox)) {
        setDrawStyle(static_cast<DrawStyle>(command - firstDrawStyleCommand));
        return;
    }
    if (command >= firstUpAxisCommand && command <= firstUpAxisCommand + static_cast<int>(UpAxis::minusZ)) {
        setUpAxis(static_cast<UpAxis>(command - firstUpAxisCommand));
        return;
    }
    // The end is exclusive and follows the current scene: with three Viewpoints the offsets 0 to 2
    // pass, with none the range is empty.
    if (command >= firstViewpointCommand && command < firstViewpointCommand + viewpointCount()) {
        goToViewpoint(command - firstViewpointCommand);
        return;
    }
    GlutWindowInventor::handleMenu(command);
}

// setSceneGraph calls this after the scene has found its Viewpoints, so the submenu matches the
// scene now shown.
void GlutExaminerWindow::listViewpoints()
{
    // The pointer is cleared because the return below may leave the window without a Viewpoints
    // submenu.
    if (viewpointMenu != nullptr) {
        rightMenu.removeSubmenu(viewpointMenu);
        viewpointMenu = nullptr;
    }
    // A single Viewpoint gives nothing to choose between.
    if (view->viewpoints().count() < 2) {
        return;
    }
    viewpointMenu = rightMenu.addSubmenu("Viewpoints");
    for (int i = 0; viewpointMenu != nullptr && i < view->viewpoints().count(); ++i) {
        viewpointMenu->addEntry(view->viewpoints().label(i), firstViewpointCommand + i);
    }
}
