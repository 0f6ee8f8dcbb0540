#include "ConeScene.h"

#include <Inventor/SoSceneManager.h>
#include <Inventor/draggers/SoTranslate1Dragger.h>
#include <Inventor/engines/SoDecomposeVec3f.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTransform.h>

void showConeScene(SoSceneManager& scene)
{
    auto* root = new SoSeparator;
    root->addChild(new SoDirectionalLight);
    auto* camera = new SoPerspectiveCamera;
    root->addChild(camera);

    // The dragger comes before the transform, so only the cone stands 3 up.
    auto* dragger = new SoTranslate1Dragger;
    root->addChild(dragger);
    dragger->translation.setValue(1, 0, 0);

    auto* transform = new SoTransform;
    auto* cone = new SoCone;
    root->addChild(transform);
    root->addChild(cone);
    transform->translation.setValue(0, 3, 0);

    // The engine is no node: its connection to the cone keeps it alive.
    auto* decompose = new SoDecomposeVec3f;
    decompose->vector.connectFrom(&dragger->translation);
    cone->bottomRadius.connectFrom(&decompose->x);

    scene.setSceneGraph(root);
    // Fitted once, with the region the scene manager holds before the first
    // reshape; neither a drag nor a resize refits it.
    camera->viewAll(root, scene.getViewportRegion(), 1.0f);
}
