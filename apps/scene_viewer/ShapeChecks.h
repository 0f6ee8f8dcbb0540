#ifndef APPS_SCENE_VIEWER_SHAPECHECKS_H
#define APPS_SCENE_VIEWER_SHAPECHECKS_H

#include <cstdint>
#include <string>

class SoCallbackAction;
class SoNode;
class SoShape;

// The name that files give the node's type: "IndexedFaceSet" for Coin's
// VRMLIndexedFaceSet as for its Inventor IndexedFaceSet.
std::string typeNameInFiles(const SoNode* node);

// Sums and products of counts that stop at the largest value instead of
// wrapping round.
std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b);
std::uint64_t saturatingProduct(std::uint64_t a, std::uint64_t b);

// What drawing a shape once asks of the renderer, counted from its fields
// without generating anything. Every sum saturates at the largest value.
struct DrawnPrimitives {
    std::uint64_t triangles = 0;
    std::uint64_t lines = 0;
    std::uint64_t points = 0;

    std::uint64_t total() const;
    DrawnPrimitives& operator+=(const DrawnPrimitives& other);
    DrawnPrimitives times(std::uint64_t copies) const;
};

// What checking one shape found.
struct ShapeCheck {
    // Why Coin would read past the shape's data (or past the shape's own
    // index lists) to draw it: "uses coordinate 9, but only 3 are in effect
    // there"; empty when every count and index lies within them.
    std::string problem;
    DrawnPrimitives drawn;
};

// Checks `shape` against the data in effect where `action`, an
// SoCallbackAction, has reached it (from a pre-callback: the shape itself
// has not been traversed): coordinates, materials, normals and texture
// coordinates of the state, or of the shape's own SoVertexProperty, or the
// nodes of a VRML shape's fields; the counts and indices of every vertex
// shape of Inventor and VRML, NURBS curves and surfaces with their knots
// and trimming profiles, ElevationGrid and Extrusion. Other shapes (cubes,
// spheres, text, images) have no counts of their own to check; their
// primitives are estimated. Leaves the state as it found it.
ShapeCheck checkShape(SoCallbackAction* action, SoShape* shape);

#endif
