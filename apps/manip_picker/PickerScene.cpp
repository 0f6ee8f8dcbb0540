#include "PickerScene.h"

#include "PickerCallbacks.h"
#include "ProgramData.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoSceneManager.h>
#include <Inventor/nodekits/SoWrapperKit.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSelection.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoTransform.h>

#include <cstdlib>

void showPickerScene(SoSceneManager& scene)
{
    // No reference of our own on the root: setSceneGraph takes the one that
    // keeps the whole scene alive.
    auto* root = new SoSelection;
    root->addSelectionCallback(onSelection, nullptr);
    root->addDeselectionCallback(onDeselection, nullptr);

    root->addChild(new SoDirectionalLight);
    auto* camera = new SoPerspectiveCamera;
    root->addChild(camera);
    auto* kit = new SoWrapperKit;
    root->addChild(kit);

    // Deliberately silent on failure: with a missing file not tolerated,
    // Inventor's reader reports it itself.
    SoInput input;
    if (!input.openFile(programDataFile("luxo.iv").c_str(), FALSE)) {
        std::exit(1);
    }
    SoSeparator* model = SoDB::readAll(&input);
    if (model == nullptr) {
        std::exit(1);
    }
    kit->setPart("contents", model);
    kit->set("transform { translation 3 -1 0 }");
    auto* kitMaterial = static_cast<SoMaterial*>(kit->getPart("material", TRUE));
    kitMaterial->diffuseColor.setValue(0.8f, 0.8f, 0.8f);

    auto* cubeGroup = new SoSeparator;
    auto* cubeTransform = new SoTransform;
    cubeTransform->translation.setValue(-4, 0, 0);
    root->addChild(cubeGroup);
    cubeGroup->addChild(cubeTransform);
    auto* cubeMaterial = new SoMaterial;
    cubeMaterial->diffuseColor.setValue(0.8f, 0.8f, 0.8f);
    cubeGroup->addChild(cubeMaterial);
    cubeGroup->addChild(new SoCube);

    // No transform in the sphere group: its first selection inserts one
    // between the material and the sphere.
    auto* sphereGroup = new SoSeparator;
    auto* sphereMaterial = new SoMaterial;
    root->addChild(sphereGroup);
    sphereGroup->addChild(sphereMaterial);
    sphereGroup->addChild(new SoSphere);
    sphereMaterial->diffuseColor.setValue(0.8f, 0.8f, 0.8f);

    createManipulators();
    registerDragCallbacks(cubeMaterial, sphereMaterial, kitMaterial);

    scene.setSceneGraph(root);
    // Fitted once, with the region the scene manager holds before the first
    // reshape; attaching a manipulator does not refit it.
    camera->viewAll(root, scene.getViewportRegion(), 1.0f);
}
