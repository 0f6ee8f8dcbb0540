#include "DirectScenes.h"

#include "ClockScene.h"
#include "PickerCallbacks.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoSceneManager.h>
#include <Inventor/draggers/SoTranslate1Dragger.h>
#include <Inventor/engines/SoCalculator.h>
#include <Inventor/engines/SoDecomposeVec3f.h>
#include <Inventor/nodekits/SoShapeKit.h>
#include <Inventor/nodekits/SoWrapperKit.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSelection.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoText3.h>
#include <Inventor/nodes/SoTransform.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

void fitCamera(SoSceneManager& scene, SoNode* root, SoCamera* camera)
{
    scene.setSceneGraph(root);
    camera->viewAll(root, scene.getViewportRegion(), 1.0f);
}

void showCone(SoSceneManager& scene)
{
    auto* root = new SoSeparator;
    root->addChild(new SoDirectionalLight);
    auto* camera = new SoPerspectiveCamera;
    root->addChild(camera);
    auto* dragger = new SoTranslate1Dragger;
    root->addChild(dragger);
    dragger->translation.setValue(1, 0, 0);
    auto* transform = new SoTransform;
    auto* cone = new SoCone;
    root->addChild(transform);
    root->addChild(cone);
    transform->translation.setValue(0, 3, 0);
    auto* decompose = new SoDecomposeVec3f;
    decompose->vector.connectFrom(&dragger->translation);
    cone->bottomRadius.connectFrom(&decompose->x);
    fitCamera(scene, root, camera);
}

void setBarParts(const std::array<SoTranslate1Dragger*, 3>& draggers)
{
    auto* rest = new SoSeparator;
    auto* active = new SoSeparator;
    rest->ref();
    active->ref();
    auto* white = new SoMaterial;
    auto* yellow = new SoMaterial;
    white->diffuseColor.setValue(1, 1, 1);
    yellow->diffuseColor.setValue(1, 1, 0);
    rest->addChild(white);
    active->addChild(yellow);
    auto* bar = new SoCube;
    bar->set("width 3 height .4 depth .4");
    rest->addChild(bar);
    active->addChild(bar);
    for (SoTranslate1Dragger* dragger : draggers) {
        dragger->setPart("translator", rest);
        dragger->setPart("translatorActive", active);
    }
}

void showSliders(SoSceneManager& scene, const char* firstLine, bool bars)
{
    constexpr std::array<const char*, 3> placements = {
        "translation  0 -4 8",
        "translation -8  0 8 rotation 0 0 1  1.57",
        "translation -8 -4 0 rotation 0 1 0 -1.57",
    };
    auto* root = new SoSeparator;
    root->addChild(new SoDirectionalLight);
    auto* camera = new SoPerspectiveCamera;
    root->addChild(camera);
    std::array<SoSeparator*, 3> sliders{};
    for (SoSeparator*& slider : sliders) {
        slider = new SoSeparator;
        root->addChild(slider);
    }
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        auto* placement = new SoTransform;
        placement->set(placements[i]);
        sliders[i]->addChild(placement);
    }
    std::array<SoTranslate1Dragger*, 3> draggers{};
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        draggers[i] = new SoTranslate1Dragger;
        sliders[i]->addChild(draggers[i]);
    }
    if (bars) {
        setBarParts(draggers);
    }

    auto* textKit = new SoShapeKit;
    root->addChild(textKit);
    auto* text = new SoText3;
    textKit->setPart("shape", text);
    text->justification = SoText3::CENTER;
    text->string.set1Value(0, firstLine);
    text->string.set1Value(1, "To");
    text->string.set1Value(2, "Move Me");
    textKit->set("font { size 2}");
    textKit->set("material { diffuseColor 1 1 0}");

    auto* boxKit = new SoShapeKit;
    root->addChild(boxKit);
    boxKit->setPart("shape", new SoCube);
    boxKit->set("drawStyle { style LINES }");
    boxKit->set("pickStyle { style UNPICKABLE }");
    boxKit->set("material { emissiveColor 1 0 1 }");
    boxKit->set("shape { width 16 height 8 depth 16 }");

    auto* calculator = new SoCalculator;
    calculator->ref();
    calculator->A.connectFrom(&draggers[0]->translation);
    calculator->B.connectFrom(&draggers[1]->translation);
    calculator->C.connectFrom(&draggers[2]->translation);
    calculator->expression = "oA = vec3f(A[0],B[0],C[0])";
    auto* textPlacement = static_cast<SoTransform*>(textKit->getPart("transform", TRUE));
    textPlacement->translation.connectFrom(&calculator->oA);
    fitCamera(scene, root, camera);
}

void showPicker(SoSceneManager& scene)
{
    auto* root = new SoSelection;
    root->addSelectionCallback(onSelection, nullptr);
    root->addDeselectionCallback(onDeselection, nullptr);
    root->addChild(new SoDirectionalLight);
    auto* camera = new SoPerspectiveCamera;
    root->addChild(camera);
    auto* kit = new SoWrapperKit;
    root->addChild(kit);

    SoInput input;
    SoSeparator* model = input.openFile("luxo.iv", FALSE) ? SoDB::readAll(&input) : nullptr;
    if (model == nullptr) {
        std::fprintf(stderr, "bench: cannot read luxo.iv\n");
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

    auto* sphereGroup = new SoSeparator;
    auto* sphereMaterial = new SoMaterial;
    root->addChild(sphereGroup);
    sphereGroup->addChild(sphereMaterial);
    sphereGroup->addChild(new SoSphere);
    sphereMaterial->diffuseColor.setValue(0.8f, 0.8f, 0.8f);

    createManipulators();
    registerDragCallbacks(cubeMaterial, sphereMaterial, kitMaterial);
    fitCamera(scene, root, camera);
}

}

void showDirectScene(const std::string& program, SoSceneManager& scene)
{
    if (program == "cone_dragger") {
        showCone(scene);
    } else if (program == "arrow_sliders") {
        showSliders(scene, "Slide Arrows", false);
    } else if (program == "cube_sliders") {
        showSliders(scene, "Slide Cubes", true);
    } else if (program == "manip_picker") {
        showPicker(scene);
    } else {
        const ClockScene clock = buildClockScene();
        scene.setSceneGraph(clock.root);
        setClockView(clock);
    }
}
