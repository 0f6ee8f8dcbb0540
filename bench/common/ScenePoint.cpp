/*
 * Turns world points into window pixels and checks by ray picking what is visible at a pixel.
 * Projection uses the first camera found in the scene, and picking looks for a node type along the
 * path to the shape it hit. Both take the scene manager's viewport region, so a position from
 * screenPoint can go straight to hits or requireHit.
 */
#include "ScenePoint.h"

#include <Inventor/SbViewVolume.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/SoSceneManager.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/misc/SoTempPath.h>
#include <Inventor/nodes/SoCamera.h>

#include <cstdio>
#include <cstdlib>

namespace {

SoCamera* firstCamera(SoNode* root)
{
    SoSearchAction search;
    search.setType(SoCamera::getClassTypeId());
    search.setInterest(SoSearchAction::FIRST);
    search.apply(root);
    SoPath* path = search.getPath();
    if (path == nullptr) {
        std::fprintf(stderr, "bench: the scene has no camera\n");
        std::exit(1);
    }
    // The search matched on type and its path ends at the node found, so the cast holds.
    return static_cast<SoCamera*>(path->getTail());
}

bool pathHolds(const SoPath* path, SoType type)
{
    // A kit's or dragger's own parts are hidden from SoPath; a copy into an
    // SoTempPath, which really is an SoFullPath, shows them.
    SoTempPath full(path->getLength());
    full.SoPath::operator=(*path);
    for (int i = 0; i < full.getLength(); ++i) {
        if (full.getNode(i)->isOfType(type)) {
            return true;
        }
    }
    return false;
}

}

SbVec2s screenPoint(SoSceneManager& scene, const SbVec3f& world)
{
    const SbViewportRegion& region = scene.getViewportRegion();
    const SbViewVolume volume = firstCamera(scene.getSceneGraph())->getViewVolume(region.getViewportAspectRatio());
    SbVec3f normalised;
    volume.projectToScreen(world, normalised);
    const SbVec2s size = region.getViewportSizePixels();
    // Projected coordinates run from 0 to 1 across the view, so 0.5 in a window 400 pixels wide
    // gives 200; fractions are cut off.
    return SbVec2s(static_cast<short>(normalised[0] * size[0]), static_cast<short>(normalised[1] * size[1]));
}

bool hits(SoSceneManager& scene, SbVec2s position, SoType type)
{
    SoRayPickAction pick(scene.getViewportRegion());
    pick.setPoint(position);
    pick.apply(scene.getSceneGraph());
    // Gives the nearest hit only, so a dragger behind another shape does not count; null when the
    // ray meets nothing.
    const SoPickedPoint* picked = pick.getPickedPoint();
    return picked != nullptr && pathHolds(picked->getPath(), type);
}

void requireHit(SoSceneManager& scene, SbVec2s position, SoType type, const char* what)
{
    if (!hits(scene, position, type)) {
        std::fprintf(stderr, "bench: the position (%d, %d) does not show %s\n", position[0], position[1], what);
        std::exit(1);
    }
}
