#include "glutwin/internal/DrawStyles.h"

#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoPolygonOffset.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

#include <initializer_list>

namespace glutwin {

namespace {

// The camera counts as moving until it has been still this long: longer
// than the pause between two moves of a hand's drag.
constexpr double stillAfterSeconds = 0.25;

// Every node here overrides the scene's own nodes of its kind.
template <typename Node>
Node* overriding(Node* node)
{
    node->setOverride(TRUE);
    return node;
}

SoDrawStyle* drawStyleOf(SoDrawStyle::Style style)
{
    auto* node = new SoDrawStyle;
    node->style = style;
    return overriding(node);
}

SoLightModel* baseColour()
{
    auto* node = new SoLightModel;
    node->model = SoLightModel::BASE_COLOR;
    return overriding(node);
}

SoGroup* groupOf(std::initializer_list<SoNode*> nodes)
{
    auto* group = new SoGroup;
    for (SoNode* node : nodes) {
        group->addChild(node);
    }
    return group;
}

bool hasSecondPass(DrawStyle style)
{
    return style == DrawStyle::hiddenLine || style == DrawStyle::wireframeOverlay;
}

// The styles' children of the switch, in the order of the enumeration.
int childOf(DrawStyle style)
{
    return static_cast<int>(style);
}

}

DrawStyles::DrawStyles()
    : styles(new SoSwitch)
    , fill(overriding(new SoBaseColor))
    , linePass(new SoSeparator)
    , overlayColour(new SoSwitch)
    , cameraSensor(cameraChanged, this)
    , stillSensor(stillAgain, this)
{
    styles->ref();
    linePass->ref();
    fill->rgb = SbColor(0.0f, 0.0f, 0.0f);
    // Lines that lie on a face then win over it whichever comes first in
    // the file, as the edges that exporters lay on their faces.
    auto* facesPushedBack = overriding(new SoPolygonOffset);
    styles->addChild(facesPushedBack);
    styles->addChild(groupOf({baseColour(), fill, overriding(new SoPolygonOffset)}));
    styles->addChild(facesPushedBack);
    styles->addChild(drawStyleOf(SoDrawStyle::LINES));
    auto* points = drawStyleOf(SoDrawStyle::POINTS);
    // A single pixel is hard to see.
    points->pointSize = 3.0f;
    styles->addChild(points);
    auto* boxes = overriding(new SoComplexity);
    // Coin draws each shape as its bounding box.
    boxes->type = SoComplexity::BOUNDING_BOX;
    styles->addChild(groupOf({boxes, drawStyleOf(SoDrawStyle::LINES), baseColour()}));
    styles->whichChild = childOf(DrawStyle::asIs);

    auto* black = overriding(new SoBaseColor);
    black->rgb = SbColor(0.0f, 0.0f, 0.0f);
    overlayColour->addChild(black);
    overlayColour->whichChild = SO_SWITCH_NONE;
    // Its camera and scene change from frame to frame.
    linePass->renderCaching = SoSeparator::OFF;
    linePass->addChild(drawStyleOf(SoDrawStyle::LINES));
    linePass->addChild(baseColour());
    linePass->addChild(overlayColour);
}

DrawStyles::~DrawStyles()
{
    cameraSensor.detach();
    stillSensor.unschedule();
    linePass->unref();
    styles->unref();
}

SoNode* DrawStyles::styleNode() const
{
    return styles;
}

void DrawStyles::setStyle(DrawStyle style)
{
    chosen = style;
    show();
}

DrawStyle DrawStyles::style() const
{
    return chosen;
}

void DrawStyles::setMovingStyle(MovingDrawStyle style)
{
    whileMoving = style;
    watchMoves();
}

MovingDrawStyle DrawStyles::movingStyle() const
{
    return whileMoving;
}

DrawStyle DrawStyles::shownStyle() const
{
    return moving && whileMoving == MovingDrawStyle::boundingBox ? DrawStyle::boundingBox : chosen;
}

void DrawStyles::watch(SoCamera* camera)
{
    watched = camera;
    watchMoves();
}

void DrawStyles::setBackground(const SbColor& colour)
{
    if (fill->rgb[0] != colour) {
        fill->rgb = colour;
    }
}

void DrawStyles::drawSecondPass(SoGLRenderAction& action, SoCamera* camera, SoNode* scene)
{
    if (!hasSecondPass(shownStyle()) || scene == nullptr) {
        return;
    }
    const int colour = shownStyle() == DrawStyle::wireframeOverlay ? 0 : SO_SWITCH_NONE;
    if (overlayColour->whichChild.getValue() != colour) {
        overlayColour->whichChild = colour;
    }
    const int styleNodes = linePass->getNumChildren();
    if (camera != nullptr) {
        linePass->addChild(camera);
    }
    linePass->addChild(scene);
    action.apply(linePass);
    // The pass holds the window's camera and scene only while it draws.
    while (linePass->getNumChildren() > styleNodes) {
        linePass->removeChild(styleNodes);
    }
}

void DrawStyles::cameraChanged(void* styles, SoSensor*)
{
    auto* self = static_cast<DrawStyles*>(styles);
    const CameraState now = CameraState::of(*self->watched);
    // The guard's new clipping planes and a new aspect ratio move nothing.
    if (now.position == self->lastSeen.position && now.orientation == self->lastSeen.orientation
        && now.viewSize == self->lastSeen.viewSize) {
        return;
    }
    self->lastSeen = now;
    self->moving = true;
    self->show();
    self->stillSensor.unschedule();
    self->stillSensor.setTimeFromNow(SbTime(stillAfterSeconds));
    self->stillSensor.schedule();
}

void DrawStyles::stillAgain(void* styles, SoSensor*)
{
    auto* self = static_cast<DrawStyles*>(styles);
    self->moving = false;
    self->show();
}

void DrawStyles::watchMoves()
{
    cameraSensor.detach();
    stillSensor.unschedule();
    moving = false;
    // Only a moving style of its own needs to know: otherwise nothing runs.
    if (watched != nullptr && whileMoving == MovingDrawStyle::boundingBox) {
        lastSeen = CameraState::of(*watched);
        cameraSensor.attach(watched);
    }
    show();
}

void DrawStyles::show()
{
    const int child = childOf(shownStyle());
    if (styles->whichChild.getValue() != child) {
        styles->whichChild = child;
    }
}

}
