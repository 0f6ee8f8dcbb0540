#include "SliderScene.h"

#include <Inventor/SoSceneManager.h>
#include <Inventor/draggers/SoTranslate1Dragger.h>
#include <Inventor/engines/SoCalculator.h>
#include <Inventor/nodekits/SoShapeKit.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoText3.h>
#include <Inventor/nodes/SoTransform.h>

#include <array>

namespace {

// Each slider starts at the midpoint of one of the box edges that meet at
// (-8, -4, 8) and is turned so that its dragger's x axis runs along that
// edge: A along world x, B along y, C along z.
constexpr std::array<const char*, 3> sliderPlacements = {
    "translation  0 -4 8",
    "translation -8  0 8 rotation 0 0 1  1.57",
    "translation -8 -4 0 rotation 0 1 0 -1.57",
};

// Both separators stay outside the scene graph, so each gets a reference of
// its own that is never given up. All draggers share them: a dragger shows
// its "translatorActive" part only while it is the one being dragged.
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

}

void showSliderScene(SoSceneManager& scene, const char* firstLine, SliderLook look)
{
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
        placement->set(sliderPlacements[i]);
        sliders[i]->addChild(placement);
    }
    std::array<SoTranslate1Dragger*, 3> draggers{};
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        draggers[i] = new SoTranslate1Dragger;
        sliders[i]->addChild(draggers[i]);
    }

    if (look == SliderLook::Bars) {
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

    // The box's line style and unpickability stay inside its own kit.
    auto* boxKit = new SoShapeKit;
    root->addChild(boxKit);
    boxKit->setPart("shape", new SoCube);
    boxKit->set("drawStyle { style LINES }");
    boxKit->set("pickStyle { style UNPICKABLE }");
    boxKit->set("material { emissiveColor 1 0 1 }");
    boxKit->set("shape { width 16 height 8 depth 16 }");

    // The calculator is no node: besides what its output connection gives,
    // it holds one reference of the program's own for the whole run.
    auto* calculator = new SoCalculator;
    calculator->ref();
    calculator->A.connectFrom(&draggers[0]->translation);
    calculator->B.connectFrom(&draggers[1]->translation);
    calculator->C.connectFrom(&draggers[2]->translation);
    calculator->expression = "oA = vec3f(A[0],B[0],C[0])";

    auto* textPlacement = static_cast<SoTransform*>(textKit->getPart("transform", TRUE));
    textPlacement->translation.connectFrom(&calculator->oA);

    scene.setSceneGraph(root);
    // Fitted once, with the region the scene manager holds before the first
    // reshape; neither a drag nor a resize refits it.
    camera->viewAll(root, scene.getViewportRegion(), 1.0f);
}
