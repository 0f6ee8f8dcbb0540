/*
 * Turns a scene file into a running clock in two stages. Reading comes first and needs no window:
 * the file becomes a graph, and setupClock then finds the hands in it by name. Showing comes
 * second and hangs that graph under a fixed view.
 */
#include "ClockScene.h"

#include "ClockEngines.h"
#include "ProgramData.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoSceneManager.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoScale.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The format must hold exactly one %s, which takes the shown name.
[[noreturn]] void fail(const char* format, const char* shownName)
{
    std::fprintf(stderr, format, shownName);
    std::exit(1);
}

} // namespace

SoSeparator* readClockFace(const std::string& path, const char* shownName)
{
    SoInput input;
    if (!input.openFile(path.c_str(), FALSE)) {
        fail("Error - could not open %s.\n", shownName);
    }
    SoSeparator* face = SoDB::readAll(&input);
    if (face == nullptr) {
        fail("Error - could not read %s.\n", shownName);
    }
    // Only after readAll do the named hands exist for setupClock to find.
    if (!setupClock(face)) {
        fail("Error - cannot use %s for the clock.\n", shownName);
    }
    return face;
}

SoSeparator* readDefaultClockFace()
{
    return readClockFace(programDataFile(defaultClockFace), defaultClockFace);
}

void showClockFace(SoSceneManager& scene, SoSeparator* face)
{
    auto* root = new SoSeparator;
    root->addChild(new SoDirectionalLight);
    auto* camera = new SoOrthographicCamera;
    root->addChild(camera);
    auto* scale = new SoScale;
    root->addChild(scale);
    root->addChild(face);
    scene.setSceneGraph(root);

    // From z = 1 with depths 0 to 2, the camera sees z from 1 down to -1. Its default height of 2
    // shows y from -1 to 1, so at scale 0.6 a face of radius 1.6 reaches 0.96 and fits.
    camera->position.setValue(0.0f, 0.0f, 1.0f);
    camera->nearDistance = 0.0f;
    camera->farDistance = 2.0f;
    scale->scaleFactor.setValue(0.6f, 0.6f, 0.6f);
}

void showClockScene(SoSceneManager& scene)
{
    showClockFace(scene, readDefaultClockFace());
}
