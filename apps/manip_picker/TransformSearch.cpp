#include "TransformSearch.h"

#include <Inventor/SoPath.h>
#include <Inventor/nodekits/SoBaseKit.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoLight.h>
#include <Inventor/nodes/SoShape.h>
#include <Inventor/nodes/SoTransform.h>

bool stopsTransformSearch(SoNode* node)
{
    return node->isOfType(SoGroup::getClassTypeId()) || node->isOfType(SoShape::getClassTypeId())
        || node->isOfType(SoCamera::getClassTypeId()) || node->isOfType(SoLight::getClassTypeId());
}

namespace {

bool isTransform(SoNode* node)
{
    // A transform manipulator is an SoTransform too, so an attached
    // manipulator is found again like the node it stands in for.
    return node->isOfType(SoTransform::getClassTypeId());
}

// Looks for the transform among the group's own children, from the first
// on; without one, a new transform goes where the scan stopped.
SoNode* transformInGroup(SoGroup* group)
{
    int index = 0;
    for (; index < group->getNumChildren(); ++index) {
        SoNode* child = group->getChild(index);
        if (isTransform(child)) {
            return child;
        }
        if (stopsTransformSearch(child)) {
            break;
        }
    }
    auto* transform = new SoTransform;
    group->insertChild(transform, index);
    return transform;
}

// Looks for the transform among the picked node and the siblings before it,
// nearest first; without one, a new transform goes directly before the
// picked node, whichever sibling stopped the scan.
SoNode* transformBeforeChild(SoGroup* parent, SoNode* picked)
{
    const int pickedIndex = parent->findChild(picked);
    for (int index = pickedIndex; index >= 0; --index) {
        SoNode* child = parent->getChild(index);
        if (isTransform(child)) {
            return child;
        }
        if (index != pickedIndex && stopsTransformSearch(child)) {
            break;
        }
    }
    auto* transform = new SoTransform;
    parent->insertChild(transform, pickedIndex);
    return transform;
}

} // namespace

SoPath* findTransformPath(SoPath* pickPath)
{
    // Inside a node kit the length counts only up to the kit, whose children
    // are hidden, and getTail gives the kit.
    if (pickPath->getLength() < 2) {
        return nullptr;
    }
    SoNode* tail = pickPath->getTail();
    if (tail->isOfType(SoBaseKit::getClassTypeId())) {
        return static_cast<SoBaseKit*>(tail)->createPathToPart("transform", TRUE, pickPath);
    }

    const bool tailIsGroup = tail->isOfType(SoGroup::getClassTypeId());
    SoGroup* parent = tailIsGroup ? static_cast<SoGroup*>(tail) : static_cast<SoGroup*>(pickPath->getNodeFromTail(1));
    SoNode* transform = tailIsGroup ? transformInGroup(parent) : transformBeforeChild(parent, tail);

    // Copied after the insertion: the pick path audits its groups, so its
    // indices already account for the new transform.
    SoPath* result = pickPath->copy();
    result->ref();
    if (!tailIsGroup) {
        result->truncate(result->getLength() - 1);
    }
    result->append(parent->findChild(transform));
    result->unrefNoDelete();
    return result;
}
