#ifndef APPS_SCENE_VIEWER_SCENESHAPESCREENING_H
#define APPS_SCENE_VIEWER_SCENESHAPESCREENING_H

#include "ShapeChecks.h"

#include <cstdint>
#include <string>

class SoNode;

// What the first frame may draw. On this machine's llvmpipe, ten million
// triangles take about a second to draw and, as one mesh of its own,
// Coin's caches for it some 900 MB; a million node visits (separators with
// a transform and a cube each) take about a second and 3 GB.
inline constexpr std::uint64_t mostPrimitivesDrawn = 10000000;
inline constexpr std::uint64_t mostNodeVisits = 1000000;

// What the checks saw of a scene.
struct ShapeScreening {
    // Why the viewer will not show the scene; empty when it may.
    std::string problem;
    // Estimated from the fields, each repetition (Array, MultipleCopy)
    // counted once and multiplied, every level of a LOD counted; only
    // complete when there is no problem.
    DrawnPrimitives drawn;
    std::uint64_t nodeVisits = 0;
};

// Checks of the meaning of a graph that has passed screenSceneGraph (no
// loops), before anything draws or counts it: one SoCallbackAction over the
// graph as the first frame would go through it, checking every shape
// against the data in effect there (ShapeChecks.h) and adding up what the
// frame would draw and how many nodes it would visit, so that a scene over
// mostPrimitivesDrawn or mostNodeVisits is refused without being drawn. The
// children of a repetition are gone through once whatever its number of
// copies, so the checks never take longer than the frame the limits allow.
//
// A shape that points past its data is named in the problem by its type and
// DEF name, or, without a name, by its place among the nodes of its type in
// the order the file writes them ("the 2nd IndexedFaceSet"): Coin keeps no
// line number for a node.
ShapeScreening screenSceneShapes(SoNode* root);

#endif
