#include "PickerCallbacks.h"

#include "TransformSearch.h"

#include <Inventor/SoPath.h>
#include <Inventor/draggers/SoDragger.h>
#include <Inventor/manips/SoHandleBoxManip.h>
#include <Inventor/manips/SoTrackballManip.h>
#include <Inventor/manips/SoTransformBoxManip.h>
#include <Inventor/nodekits/SoWrapperKit.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSphere.h>

SoHandleBoxManip* sphereManip = nullptr;
SoTrackballManip* cubeManip = nullptr;
SoTransformBoxManip* kitManip = nullptr;
SoPath* sphereManipPath = nullptr;
SoPath* cubeManipPath = nullptr;
SoPath* kitManipPath = nullptr;

void createManipulators()
{
    // Referenced once and never released: each manipulator lives outside
    // the scene whenever its object is not selected.
    sphereManip = new SoHandleBoxManip;
    sphereManip->ref();
    cubeManip = new SoTrackballManip;
    cubeManip->ref();
    kitManip = new SoTransformBoxManip;
    kitManip->ref();
}

void registerDragCallbacks(SoMaterial* cubeMaterial, SoMaterial* sphereMaterial, SoMaterial* kitMaterial)
{
    SoDragger* dragger = cubeManip->getDragger();
    dragger->addStartCallback(onDragStart, cubeMaterial);
    dragger->addFinishCallback(onDragFinish, cubeMaterial);
    dragger = sphereManip->getDragger();
    dragger->addStartCallback(onDragStart, sphereMaterial);
    dragger->addFinishCallback(onDragFinish, sphereMaterial);
    dragger = kitManip->getDragger();
    dragger->addStartCallback(onDragStart, kitMaterial);
    dragger->addFinishCallback(onDragFinish, kitMaterial);
}

void onSelection(void*, SoPath* selectionPath)
{
    SoPath* path = findTransformPath(selectionPath);
    if (path == nullptr) {
        return;
    }
    // Held until the deselection takes the manipulator out along it.
    path->ref();
    // Inside a node kit getTail gives the kit, not the shape that was hit.
    SoNode* tail = selectionPath->getTail();
    if (tail->isOfType(SoSphere::getClassTypeId())) {
        sphereManipPath = path;
        sphereManip->replaceNode(path);
    } else if (tail->isOfType(SoCube::getClassTypeId())) {
        cubeManipPath = path;
        cubeManip->replaceNode(path);
    } else if (tail->isOfType(SoWrapperKit::getClassTypeId())) {
        kitManipPath = path;
        kitManip->replaceNode(path);
    } else {
        path->unref();
    }
}

void onDeselection(void*, SoPath* path)
{
    // The path given serves only for its tail's kind; the manipulator comes
    // out along the path remembered at its selection. Without a transform
    // given, replaceManip puts a plain one with the manipulator's values back.
    SoNode* tail = path->getTail();
    if (tail->isOfType(SoSphere::getClassTypeId())) {
        sphereManip->replaceManip(sphereManipPath, nullptr);
        sphereManipPath->unref();
        sphereManipPath = nullptr;
    } else if (tail->isOfType(SoCube::getClassTypeId())) {
        cubeManip->replaceManip(cubeManipPath, nullptr);
        cubeManipPath->unref();
        cubeManipPath = nullptr;
    } else if (tail->isOfType(SoWrapperKit::getClassTypeId())) {
        kitManip->replaceManip(kitManipPath, nullptr);
        kitManipPath->unref();
        kitManipPath = nullptr;
    }
}

void onDragStart(void* userData, SoDragger*)
{
    static_cast<SoMaterial*>(userData)->diffuseColor.setValue(1.0f, 0.2f, 0.2f);
}

void onDragFinish(void* userData, SoDragger*)
{
    static_cast<SoMaterial*>(userData)->diffuseColor.setValue(0.8f, 0.8f, 0.8f);
}
