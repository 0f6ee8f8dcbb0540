#include "glutwin/internal/VrmlLookMends.h"

#include <Inventor/SbColor.h>
#include <Inventor/SoFullPath.h>
#include <Inventor/VRMLnodes/SoVRMLAppearance.h>
#include <Inventor/VRMLnodes/SoVRMLBackground.h>
#include <Inventor/VRMLnodes/SoVRMLShape.h>
#include <Inventor/elements/SoLazyElement.h>
#include <Inventor/elements/SoOverrideElement.h>
#include <Inventor/misc/SoState.h>
#include <Inventor/system/gl.h>

namespace glutwin {

namespace {

bool lacksMaterial(const SoVRMLShape& shape)
{
    const SoNode* appearance = shape.appearance.getValue();
    return appearance == nullptr || !appearance->isOfType(SoVRMLAppearance::getClassTypeId())
        || static_cast<const SoVRMLAppearance*>(appearance)->material.getValue() == nullptr;
}

// Whether `node`, at the tail of `path`, is the geometry of a Shape that
// lacks a Material.
bool isUnlitGeometry(const SoFullPath& path, const SoNode* node)
{
    if (path.getLength() < 2) {
        return false;
    }
    const SoNode* parent = path.getNodeFromTail(1);
    if (!parent->isOfType(SoVRMLShape::getClassTypeId())) {
        return false;
    }
    const auto& shape = *static_cast<const SoVRMLShape*>(parent);
    return shape.geometry.getValue() == node && lacksMaterial(shape);
}

}

VrmlLookMends::VrmlLookMends(SoGLRenderAction& action, bool backgroundsShown)
    : action(action)
    , backgroundsShown(backgroundsShown)
{
    action.getAbortCallback(outerCallback, outerData);
    action.setAbortCallback(beforeNode, this);
}

VrmlLookMends::~VrmlLookMends()
{
    unmaskBuffers();
    action.setAbortCallback(outerCallback, outerData);
}

void VrmlLookMends::maskBuffers(int depth)
{
    maskedDepth = depth;
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    masked = true;
}

void VrmlLookMends::unmaskBuffers()
{
    if (!masked) {
        return;
    }
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    glDepthMask(depthMask);
    masked = false;
}

SoGLRenderAction::AbortCode VrmlLookMends::beforeNode(void* mends)
{
    auto* self = static_cast<VrmlLookMends*>(mends);
    const SoGLRenderAction::AbortCode outer = self->outerCallback != nullptr ? self->outerCallback(self->outerData)
                                                                             : SoGLRenderAction::CONTINUE;
    if (outer != SoGLRenderAction::CONTINUE) {
        return outer;
    }
    const auto* path = static_cast<const SoFullPath*>(self->action.getCurPath());
    SoNode* node = path->getTail();
    // A Background draws its own nodes below itself; the first node after
    // it draws into the buffers again.
    if (self->masked && path->getLength() <= self->maskedDepth) {
        self->unmaskBuffers();
    }
    if (!self->backgroundsShown && !self->masked && node->isOfType(SoVRMLBackground::getClassTypeId())) {
        self->maskBuffers(path->getLength());
    }
    // Coin's Shape has turned the lighting off already; only its colour,
    // the state's default grey, is wrong. Set within the Shape's state, at
    // its geometry, it goes no further; a geometry's own Color node sets the
    // diffuse colours again, and unlit they show as they are, as VRML means
    // them. A draw style's own colour (hidden line's fill) still wins.
    SoState* state = self->action.getState();
    if (isUnlitGeometry(*path, node) && !SoOverrideElement::getDiffuseColorOverride(state)) {
        static const SbColor white(1.0f, 1.0f, 1.0f);
        static SoColorPacker packer;
        SoLazyElement::setDiffuse(state, node, 1, &white, &packer);
    }
    return SoGLRenderAction::CONTINUE;
}

}
