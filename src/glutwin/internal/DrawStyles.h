#ifndef GLUTWIN_INTERNAL_DRAWSTYLES_H
#define GLUTWIN_INTERNAL_DRAWSTYLES_H

#include "glutwin/DrawStyle.h"
#include "glutwin/internal/CameraState.h"

#include <Inventor/SbColor.h>
#include <Inventor/sensors/SoAlarmSensor.h>
#include <Inventor/sensors/SoNodeSensor.h>

class SoBaseColor;
class SoCamera;
class SoGLRenderAction;
class SoNode;
class SoSeparator;
class SoSwitch;

namespace glutwin {

// The draw styles of a window: a switch of overriding nodes that goes in
// front of everything else in the window's graph, and a second pass that
// draws the scene's lines over the first for hidden line and wireframe
// overlay (a pass of its own, apart from the window's graph, so that events,
// picks and searches still meet the scene once). The first pass pushes its
// filled polygons back (SoPolygonOffset) so that the lines of their own
// edges win the depth test; as is pushes them back too, so that the scene's
// own lines on its faces win. While the moving style is the bounding box, the
// camera it watches shows boxes from its first move until it has been still
// for a moment, timed by Inventor's sensors.
class DrawStyles {
public:
    DrawStyles();
    ~DrawStyles();

    DrawStyles(const DrawStyles&) = delete;
    DrawStyles& operator=(const DrawStyles&) = delete;

    // The switch, for the window's graph.
    SoNode* styleNode() const;
    void setStyle(DrawStyle style);
    DrawStyle style() const;
    void setMovingStyle(MovingDrawStyle style);
    MovingDrawStyle movingStyle() const;
    // The style drawn now: the moving one while the camera moves.
    DrawStyle shownStyle() const;
    // The camera whose moves count (null: none); it must outlive its watch,
    // or be deleted, which ends it.
    void watch(SoCamera* camera);
    // The colour that hidden line fills the surfaces with.
    void setBackground(const SbColor& colour);
    // After the window's graph is drawn with action: the second pass, for
    // the styles that have one, of scene as camera sees it (null when the
    // scene brings its own camera).
    void drawSecondPass(SoGLRenderAction& action, SoCamera* camera, SoNode* scene);

private:
    static void cameraChanged(void* styles, SoSensor* sensor);
    static void stillAgain(void* styles, SoSensor* sensor);
    void watchMoves();
    void show();

    SoSwitch* styles;
    SoBaseColor* fill;
    SoSeparator* linePass;
    SoSwitch* overlayColour;
    DrawStyle chosen = DrawStyle::asIs;
    MovingDrawStyle whileMoving = MovingDrawStyle::asStill;
    SoCamera* watched = nullptr;
    CameraState lastSeen;
    bool moving = false;
    SoNodeSensor cameraSensor;
    SoAlarmSensor stillSensor;
};

}

#endif
