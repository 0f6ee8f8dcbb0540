#include "glutwin/internal/AxesTriad.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoMaterialBinding.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <GL/gl.h>

#include <algorithm>

namespace glutwin {

namespace {

// The corner's side: a sixth of the viewport's smaller one, and no smaller
// than its lines need to be told apart.
constexpr int smallestSide = 48;
constexpr int sideShare = 6;
// The camera's distance from the triad's origin; each axis is a unit long.
constexpr float distance = 3.0f;

}

AxesTriad::AxesTriad()
    : root(new SoSeparator)
    , camera(new SoOrthographicCamera)
{
    root->ref();
    camera->height = 2.5f;
    camera->nearDistance = distance - 1.5f;
    camera->farDistance = distance + 1.5f;
    camera->viewportMapping = SoCamera::LEAVE_ALONE;
    auto* unlit = new SoLightModel;
    unlit->model = SoLightModel::BASE_COLOR;
    auto* width = new SoDrawStyle;
    width->lineWidth = 3.0f;
    auto* colours = new SoBaseColor;
    const SbColor axisColours[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.8f, 0.0f}, {0.1f, 0.3f, 1.0f}};
    colours->rgb.setValues(0, 3, axisColours);
    auto* perAxis = new SoMaterialBinding;
    perAxis->value = SoMaterialBinding::PER_PART;
    auto* ends = new SoCoordinate3;
    const SbVec3f axes[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
                            {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    ends->point.setValues(0, 6, axes);
    auto* lines = new SoLineSet;
    const int32_t pairs[] = {2, 2, 2};
    lines->numVertices.setValues(0, 3, pairs);
    root->addChild(camera);
    root->addChild(unlit);
    root->addChild(width);
    root->addChild(colours);
    root->addChild(perAxis);
    root->addChild(ends);
    root->addChild(lines);
}

AxesTriad::~AxesTriad()
{
    root->unref();
}

void AxesTriad::show(bool on)
{
    shown = on;
}

void AxesTriad::draw(const SbViewportRegion& region, const SbRotation& orientation, std::uint32_t cacheContext)
{
    if (!shown) {
        return;
    }
    const SbVec2s origin = region.getViewportOriginPixels();
    const SbVec2s size = region.getViewportSizePixels();
    const short side = static_cast<short>(std::max<int>(smallestSide, std::min(size[0], size[1]) / sideShare));
    SbViewportRegion corner(region);
    corner.setViewportPixels(origin[0], origin[1], side, side);
    camera->orientation = orientation;
    SbVec3f back;
    orientation.multVec(SbVec3f(0.0f, 0.0f, distance), back);
    camera->position = back;

    // Coin's render actions keep what they last sent GL and send only
    // changes: the window's action would take the triad's unlit state into
    // its next frame, so the state is put back as it was.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The triad's own depth: the frame's surfaces do not hide it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(origin[0], origin[1], side, side);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    SoGLRenderAction action(corner);
    action.setCacheContext(cacheContext);
    action.apply(root);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

}
