#include "AssemblyModel.h"

#include <Inventor/SbRotation.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoTransform.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int gridSide = 14;
constexpr int segments = 32;
constexpr float spacing = 3.0f;
constexpr float pi = 3.14159265f;

// A part's cross-section, turned about its axis: eight corners (radius,
// height) of a closed outline, inner bore first.
using Outline = std::array<SbVec2f, 8>;

struct PartKind {
    Outline outline;
    SbVec3f colour;
};

// Stepped rings of three radii, which make the usual turned parts.
Outline steppedRing(float bore, float first, float second, float third, float height)
{
    return {SbVec2f(bore, 0.0f),
            SbVec2f(first, 0.0f),
            SbVec2f(first, 0.25f * height),
            SbVec2f(second, 0.25f * height),
            SbVec2f(second, 0.75f * height),
            SbVec2f(third, 0.75f * height),
            SbVec2f(third, height),
            SbVec2f(bore, height)};
}

const std::array<PartKind, 4> partKinds = {{
    {steppedRing(0.3f, 1.2f, 0.6f, 0.45f, 0.8f), SbVec3f(0.7f, 0.7f, 0.75f)}, // flange
    {steppedRing(0.4f, 0.6f, 0.7f, 0.85f, 2.0f), SbVec3f(0.8f, 0.6f, 0.2f)},  // bushing
    {steppedRing(0.2f, 1.0f, 0.5f, 1.0f, 1.0f), SbVec3f(0.2f, 0.35f, 0.7f)},  // pulley
    {steppedRing(0.1f, 0.9f, 0.35f, 0.3f, 1.6f), SbVec3f(0.3f, 0.3f, 0.3f)},  // bolt
}};

SoSeparator* makePart(const PartKind& kind, const SbVec3f& place, const SbRotation& turn)
{
    auto* part = new SoSeparator;
    auto* placement = new SoTransform;
    placement->translation = place;
    placement->rotation = turn;
    part->addChild(placement);
    auto* material = new SoMaterial;
    material->diffuseColor = kind.colour;
    part->addChild(material);

    // One ring of the outline's corners for each step round the axis.
    std::vector<SbVec3f> points;
    for (int step = 0; step < segments; ++step) {
        const float angle = 2.0f * pi * step / segments;
        for (const SbVec2f& corner : kind.outline) {
            points.emplace_back(corner[0] * std::cos(angle), corner[0] * std::sin(angle), corner[1]);
        }
    }
    auto* coordinates = new SoCoordinate3;
    coordinates->point.setValues(0, static_cast<int>(points.size()), points.data());
    part->addChild(coordinates);

    // Each edge of the outline swept one step: a quad as two triangles.
    const int corners = static_cast<int>(kind.outline.size());
    std::vector<int32_t> indices;
    for (int step = 0; step < segments; ++step) {
        const int ring = step * corners;
        const int next = (step + 1) % segments * corners;
        for (int corner = 0; corner < corners; ++corner) {
            const int following = (corner + 1) % corners;
            const std::array<int32_t, 8> quad = {ring + corner, next + corner,    next + following, -1,
                                                 ring + corner, next + following, ring + following, -1};
            indices.insert(indices.end(), quad.begin(), quad.end());
        }
    }
    auto* faces = new SoIndexedFaceSet;
    faces->coordIndex.setValues(0, static_cast<int>(indices.size()), indices.data());
    part->addChild(faces);
    return part;
}

}

SoSeparator* makeAssemblyModel()
{
    auto* root = new SoSeparator;
    auto* hints = new SoShapeHints;
    hints->vertexOrdering = SoShapeHints::COUNTERCLOCKWISE;
    hints->shapeType = SoShapeHints::UNKNOWN_SHAPE_TYPE;
    // Smooth round a turned face, creased where the outline turns a corner.
    hints->creaseAngle = 0.5f;
    root->addChild(hints);
    for (int row = 0; row < gridSide; ++row) {
        for (int column = 0; column < gridSide; ++column) {
            const int index = row * gridSide + column;
            const SbVec3f place(spacing * (column - gridSide / 2.0f), spacing * (row - gridSide / 2.0f),
                                0.4f * static_cast<float>(index % 3));
            // Tilted a little differently each, as parts mounted on a frame.
            const SbRotation turn(SbVec3f(1.0f, 0.0f, 0.0f), 0.6f + 0.15f * static_cast<float>(index % 5));
            root->addChild(makePart(partKinds[static_cast<std::size_t>(index) % partKinds.size()], place, turn));
        }
    }
    return root;
}
