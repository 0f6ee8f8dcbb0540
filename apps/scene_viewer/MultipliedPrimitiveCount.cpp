/*
 * Multiplies primitive counts by arithmetic instead of by repeated traversal. The methods
 * registered here stand in for the inherited ones on the repeating nodes and the NURBS shapes, and
 * other nodes count as in the base class. For a repeating node the running totals are noted, the
 * children are traversed once, and each total is then raised by what the further copies would add.
 * Nested repetitions multiply, because the inner node has corrected the totals before the outer
 * one compares them.
 */
#include "MultipliedPrimitiveCount.h"

#include <Inventor/misc/SoChildList.h>
#include <Inventor/misc/SoState.h>
#include <Inventor/nodes/SoArray.h>
#include <Inventor/nodes/SoIndexedNurbsCurve.h>
#include <Inventor/nodes/SoIndexedNurbsSurface.h>
#include <Inventor/nodes/SoMultipleCopy.h>
#include <Inventor/nodes/SoNurbsCurve.h>
#include <Inventor/nodes/SoNurbsSurface.h>

#include <algorithm>
#include <climits>
#include <cstdint>

SO_ACTION_SOURCE(MultipliedPrimitiveCount);

void MultipliedPrimitiveCount::initClass()
{
    SO_ACTION_INIT_CLASS(MultipliedPrimitiveCount, SoGetPrimitiveCountAction);
    SO_ACTION_ADD_METHOD(SoArray, countCopiesOnce);
    SO_ACTION_ADD_METHOD(SoMultipleCopy, countCopiesOnce);
    SO_ACTION_ADD_METHOD(SoNurbsCurve, countNurbsShape);
    SO_ACTION_ADD_METHOD(SoNurbsSurface, countNurbsShape);
    SO_ACTION_ADD_METHOD(SoIndexedNurbsCurve, countNurbsShape);
    SO_ACTION_ADD_METHOD(SoIndexedNurbsSurface, countNurbsShape);
}

MultipliedPrimitiveCount::MultipliedPrimitiveCount(const SbViewportRegion& region)
    : SoGetPrimitiveCountAction(region)
{
    SO_ACTION_CONSTRUCTOR(MultipliedPrimitiveCount);
}

namespace {

// What the copies beyond the first add to a count that one copy took from
// `before` to `after`: at most what takes it to INT_MAX, and no copy at all
// takes the first away again.
int more(int before, int after, std::int64_t copies)
{
    // With before 10, after 14 and 3 copies, once is 4 and the result 8, so the total becomes 22;
    // with 0 copies the result is -4, back to 10.
    const std::int64_t once = after - before;
    if (copies == 0) {
        return static_cast<int>(-once);
    }
    const std::int64_t room = std::int64_t{INT_MAX} - after;
    // The zero test comes first because the next one divides by once. Dividing room, rather than
    // multiplying, keeps a huge number of copies from overflowing even 64 bits.
    if (once == 0 || copies - 1 > room / once) {
        return static_cast<int>(once == 0 ? 0 : room);
    }
    return static_cast<int>(once * (copies - 1));
}

} // namespace

void MultipliedPrimitiveCount::countCopiesOnce(SoAction* action, SoNode* node)
{
    auto* count = static_cast<MultipliedPrimitiveCount*>(action);
    std::int64_t copies = 0;
    if (node->isOfType(SoArray::getClassTypeId())) {
        const auto* array = static_cast<const SoArray*>(node);
        // A negative size counts as 0, so no copies. The first factor makes the product 64 bits
        // wide, enough for three shorts.
        copies = std::int64_t{std::max<short>(array->numElements1.getValue(), 0)}
            * std::max<short>(array->numElements2.getValue(), 0) * std::max<short>(array->numElements3.getValue(), 0);
    } else {
        copies = static_cast<const SoMultipleCopy*>(node)->matrix.getNum();
    }
    const int triangles = count->getTriangleCount();
    const int lines = count->getLineCount();
    const int points = count->getPointCount();
    const int texts = count->getTextCount();
    const int images = count->getImageCount();
    const std::int64_t nurbsShapes = count->nurbsShapes;
    // Each copy starts from the state in front of the repetition.
    action->getState()->push();
    node->getChildren()->traverse(action);
    action->getState()->pop();
    count->addNumTriangles(more(triangles, count->getTriangleCount(), copies));
    count->addNumLines(more(lines, count->getLineCount(), copies));
    count->addNumPoints(more(points, count->getPointCount(), copies));
    count->addNumText(more(texts, count->getTextCount(), copies));
    count->addNumImage(more(images, count->getImageCount(), copies));
    // Only the shapes found below this node are multiplied: 1 before, 3 after and 4 copies give 1
    // + 2 * 4 = 9.
    count->nurbsShapes = nurbsShapes + (count->nurbsShapes - nurbsShapes) * copies;
}

void MultipliedPrimitiveCount::countNurbsShape(SoAction* action, SoNode*)
{
    ++static_cast<MultipliedPrimitiveCount*>(action)->nurbsShapes;
}
