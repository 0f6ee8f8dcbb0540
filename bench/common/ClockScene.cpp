/*
 * Builds the clock's scene graph from a data file, and sets up its view in a separate step that
 * writes through the node pointers the first step returned.
 */
#include "ClockScene.h"

#include "ClockEngines.h"
#include "ProgramData.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoScale.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>
#include <cstdlib>

ClockScene buildClockScene()
{
    constexpr const char* sceneFile = "zantic.iv";
    SoInput input;
    SoSeparator* fileRoot = input.openFile(programDataFile(sceneFile).c_str(), FALSE) ? SoDB::readAll(&input) : nullptr;
    // The null test comes first, so setupClock never gets a null root when opening or reading
    // fails.
    if (fileRoot == nullptr || !setupClock(fileRoot)) {
        std::fprintf(stderr, "bench: cannot use %s for the clock\n", sceneFile);
        std::exit(1);
    }

    ClockScene scene{new SoSeparator, new SoOrthographicCamera, new SoScale};
    scene.root->addChild(new SoDirectionalLight);
    scene.root->addChild(scene.camera);
    // Added before the file's nodes, because a scale acts only on what is traversed after it.
    scene.root->addChild(scene.scale);
    scene.root->addChild(fileRoot);
    return scene;
}

void setClockView(const ClockScene& scene)
{
    scene.camera->position.setValue(0.0f, 0.0f, 1.0f);
    scene.camera->nearDistance = 0.0f;
    scene.camera->farDistance = 2.0f;
    scene.scale->scaleFactor.setValue(0.6f, 0.6f, 0.6f);
}
