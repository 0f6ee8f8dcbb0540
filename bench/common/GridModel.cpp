#include "GridModel.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoTriangleStripSet.h>

#include <cmath>
#include <vector>

namespace {

// Twice as many columns as rows, so that every size gives a sheet of the
// same proportions: rows * columns cells of two triangles each.
int rowsFor(int triangles)
{
    return static_cast<int>(std::lround(std::sqrt(triangles / 4.0)));
}

float height(float x, float y)
{
    return 0.05f * std::sin(12.0f * x) * std::cos(9.0f * y);
}

}

SoSeparator* makeGridModel(int triangles)
{
    const int rows = rowsFor(triangles) > 0 ? rowsFor(triangles) : 1;
    const int columns = 2 * rows;

    // Each strip zigzags along one row: the vertex above, then the one
    // below, column after column.
    std::vector<SbVec3f> points;
    points.reserve(static_cast<std::size_t>(rows) * (columns + 1) * 2);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const float x = 2.0f * column / columns - 1.0f;
            for (int edge = 1; edge >= 0; --edge) {
                const float y = (static_cast<float>(row + edge) / rows - 0.5f);
                points.emplace_back(x, y, height(x, y));
            }
        }
    }

    auto* root = new SoSeparator;
    auto* hints = new SoShapeHints;
    hints->vertexOrdering = SoShapeHints::COUNTERCLOCKWISE;
    hints->shapeType = SoShapeHints::UNKNOWN_SHAPE_TYPE;
    root->addChild(hints);
    auto* material = new SoMaterial;
    material->diffuseColor.setValue(0.8f, 0.55f, 0.2f);
    root->addChild(material);
    auto* coordinates = new SoCoordinate3;
    coordinates->point.setValues(0, static_cast<int>(points.size()), points.data());
    root->addChild(coordinates);
    auto* strips = new SoTriangleStripSet;
    for (int row = 0; row < rows; ++row) {
        strips->numVertices.set1Value(row, 2 * (columns + 1));
    }
    root->addChild(strips);
    return root;
}
