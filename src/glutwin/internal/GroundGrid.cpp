/*
 * Builds a small Inventor subgraph of grey lines under a switch and recomputes its coordinates for
 * each box it is given. The constructor leaves the switch off and the line set empty. Visibility
 * and geometry are independent from then on, so the grid can be laid while hidden and shown later.
 */
#include "glutwin/internal/GroundGrid.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoPickStyle.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace glutwin {

namespace {

// 1, 2 or 5 times a power of ten, the nearest to `length`.
double roundStep(double length)
{
    // Needs a length above zero for the logarithm. For 37.5 the power is 10 and the mantissa 3.75,
    // which gives 50.
    const double power = std::pow(10.0, std::floor(std::log10(length)));
    const double mantissa = length / power;
    if (mantissa < 1.5) {
        return power;
    }
    if (mantissa < 3.5) {
        return 2.0 * power;
    }
    if (mantissa < 7.5) {
        return 5.0 * power;
    }
    return 10.0 * power;
}

}

GroundGrid::GroundGrid()
    : root(new SoSwitch)
    , points(new SoCoordinate3)
    , lines(new SoLineSet)
{
    // Our own reference keeps the nodes, and the two pointers into them, alive even when a graph
    // drops the switch.
    root->ref();
    auto* grid = new SoSeparator;
    auto* unpickable = new SoPickStyle;
    unpickable->style = SoPickStyle::UNPICKABLE;
    auto* unlit = new SoLightModel;
    unlit->model = SoLightModel::BASE_COLOR;
    auto* grey = new SoBaseColor;
    grey->rgb.setValue(0.55f, 0.55f, 0.55f);
    grid->addChild(unpickable);
    grid->addChild(unlit);
    grid->addChild(grey);
    grid->addChild(points);
    grid->addChild(lines);
    root->addChild(grid);
    root->whichChild = SO_SWITCH_NONE;
    lines->numVertices.setNum(0);
}

GroundGrid::~GroundGrid()
{
    root->unref();
}

SoNode* GroundGrid::node() const
{
    return root;
}

void GroundGrid::show(bool on)
{
    root->whichChild = on ? 0 : SO_SWITCH_NONE;
}

bool GroundGrid::isShown() const
{
    return root->whichChild.getValue() == 0;
}

void GroundGrid::layUnder(const SbBox3f& box, UpAxis up)
{
    if (box.isEmpty()) {
        points->point.setNum(0);
        lines->numVertices.setNum(0);
        return;
    }
    // Relies on UpAxis listing its values in pairs, two directions to an axis, in x, y, z order.
    const int upIndex = static_cast<int>(up) / 2;
    const bool upwards = upDirection(up)[upIndex] > 0.0f;
    const int across[2] = {(upIndex + 1) % 3, (upIndex + 2) % 3};
    const SbVec3f& low = box.getMin();
    const SbVec3f& high = box.getMax();
    // In double: a plant in millimetres lies millions of units out.
    double larger = 0.0;
    for (const int axis : across) {
        larger = std::max(larger, static_cast<double>(high[axis]) - low[axis]);
    }
    // A box with no extent across the axis takes its height instead, at least 1, so the step stays
    // above zero.
    if (!(larger > 0.0)) {
        larger = std::max(static_cast<double>(high[upIndex]) - low[upIndex], 1.0);
    }
    const double step = roundStep(larger / 8.0);
    double centre[2];
    double half = 0.0;
    for (int side = 0; side < 2; ++side) {
        const int axis = across[side];
        // Snapped to a multiple of the step, so lines keep to round coordinates: sides of 0 to 300
        // and 0 to 100 give step 50 and centres 150 and 50.
        centre[side] = std::round((static_cast<double>(low[axis]) + high[axis]) / 2.0 / step) * step;
        half = std::max({half, centre[side] - low[axis], high[axis] - centre[side]});
    }
    // Measured from the snapped centre; here half is 150, so 4 steps out and 9 lines each way.
    const int stepsOut = static_cast<int>(std::ceil(half / step)) + 1;
    const double reach = stepsOut * step;
    std::vector<SbVec3f> ends;
    for (int side = 0; side < 2; ++side) {
        for (int line = -stepsOut; line <= stepsOut; ++line) {
            for (const double end : {-reach, reach}) {
                SbVec3f point;
                point[upIndex] = upwards ? low[upIndex] : high[upIndex];
                point[across[side]] = static_cast<float>(centre[side] + line * step);
                point[across[1 - side]] = static_cast<float>(centre[1 - side] + end);
                ends.push_back(point);
            }
        }
    }
    points->point.setValues(0, static_cast<int>(ends.size()), ends.data());
    // setValues never shrinks a field, so this cuts off what a larger earlier grid left.
    points->point.setNum(static_cast<int>(ends.size()));
    const int lineCount = static_cast<int>(ends.size()) / 2;
    const std::vector<int32_t> pairs(static_cast<std::size_t>(lineCount), 2);
    lines->numVertices.setValues(0, lineCount, pairs.data());
    lines->numVertices.setNum(lineCount);
}

}
