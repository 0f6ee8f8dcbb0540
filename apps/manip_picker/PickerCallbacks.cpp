#include "PickerCallbacks.h"

#include "TransformSearch.h"

#include <Inventor/SoPath.h>
#include <Inventor/SoType.h>
#include <Inventor/draggers/SoDragger.h>
#include <Inventor/manips/SoHandleBoxManip.h>
#include <Inventor/manips/SoTrackballManip.h>
#include <Inventor/manips/SoTransformBoxManip.h>
#include <Inventor/nodekits/SoWrapperKit.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSphere.h>

#include <array>

SoTransformManip* sphereManip = nullptr;
SoTransformManip* cubeManip = nullptr;
SoTransformManip* kitManip = nullptr;
SoPath* sphereManipPath = nullptr;
SoPath* cubeManipPath = nullptr;
SoPath* kitManipPath = nullptr;

namespace {

// One row for each kind of object that can carry a manipulator: the kind of
// the selected path's tail, how its manipulator is made, and where the
// manipulator and its remembered path are kept. The rows are tried in this
// order, derived kinds included.
struct ManipulatedKind {
    SoType (*objectType)();
    SoTransformManip* (*createManip)();
    SoTransformManip*& manip;
    SoPath*& path;
};

const std::array<ManipulatedKind, 3> manipulatedKinds = {{
    {SoSphere::getClassTypeId, [] { return static_cast<SoTransformManip*>(new SoHandleBoxManip); }, sphereManip,
     sphereManipPath},
    {SoCube::getClassTypeId, [] { return static_cast<SoTransformManip*>(new SoTrackballManip); }, cubeManip,
     cubeManipPath},
    {SoWrapperKit::getClassTypeId, [] { return static_cast<SoTransformManip*>(new SoTransformBoxManip); }, kitManip,
     kitManipPath},
}};

// The row for the kind of the path's tail, or null. Inside a node kit
// getTail gives the kit, not the shape that was hit.
const ManipulatedKind* kindOfTail(SoPath* path)
{
    SoNode* tail = path->getTail();
    for (const ManipulatedKind& kind : manipulatedKinds) {
        if (tail->isOfType(kind.objectType())) {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace

void createManipulators()
{
    // Referenced once and never released: each manipulator lives outside
    // the scene whenever its object is not selected.
    for (const ManipulatedKind& kind : manipulatedKinds) {
        kind.manip = kind.createManip();
        kind.manip->ref();
    }
}

void registerDragCallbacks(SoMaterial* cubeMaterial, SoMaterial* sphereMaterial, SoMaterial* kitMaterial)
{
    // In the order of the rows.
    const std::array<SoMaterial*, 3> materials = {sphereMaterial, cubeMaterial, kitMaterial};
    for (std::size_t i = 0; i < manipulatedKinds.size(); ++i) {
        SoDragger* dragger = manipulatedKinds[i].manip->getDragger();
        dragger->addStartCallback(onDragStart, materials[i]);
        dragger->addFinishCallback(onDragFinish, materials[i]);
    }
}

void onSelection(void*, SoPath* selectionPath)
{
    SoPath* path = findTransformPath(selectionPath);
    if (path == nullptr) {
        return;
    }
    // Held until the deselection takes the manipulator out along it.
    path->ref();
    const ManipulatedKind* kind = kindOfTail(selectionPath);
    if (kind == nullptr) {
        path->unref();
        return;
    }
    kind->path = path;
    kind->manip->replaceNode(path);
}

void onDeselection(void*, SoPath* path)
{
    // The path given serves only for its tail's kind; the manipulator comes
    // out along the path remembered at its selection. Without a transform
    // given, replaceManip puts a plain one with the manipulator's values back.
    const ManipulatedKind* kind = kindOfTail(path);
    if (kind == nullptr) {
        return;
    }
    kind->manip->replaceManip(kind->path, nullptr);
    kind->path->unref();
    kind->path = nullptr;
}

void onDragStart(void* userData, SoDragger*)
{
    static_cast<SoMaterial*>(userData)->diffuseColor.setValue(1.0f, 0.2f, 0.2f);
}

void onDragFinish(void* userData, SoDragger*)
{
    static_cast<SoMaterial*>(userData)->diffuseColor.setValue(0.8f, 0.8f, 0.8f);
}
