#ifndef BENCH_COMMON_SCENEPOINT_H
#define BENCH_COMMON_SCENEPOINT_H

#include <Inventor/SbLinear.h>
#include <Inventor/SoType.h>

class SoSceneManager;

// The window position, in Inventor's coordinates (origin at the lower left),
// at which the scene shows a world point: projected through the scene's
// first camera onto the scene manager's viewport.
SbVec2s screenPoint(SoSceneManager& scene, const SbVec3f& world);

// Whether a pick at the position hits a node of the type; the nodes inside
// draggers and kits count.
bool hits(SoSceneManager& scene, SbVec2s position, SoType type);

// Ends the process with a message naming what unless hits gives true, so that
// a benchmark never measures clicks into empty space.
void requireHit(SoSceneManager& scene, SbVec2s position, SoType type, const char* what);

#endif
