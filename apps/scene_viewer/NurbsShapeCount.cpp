/*
 * Makes primitive counting treat each NURBS node as one unit of a single file-wide counter instead
 * of tessellating it. Registration swaps the action's method for those node types, and reading the
 * counter also resets it, so a caller wanting one scene's figure reads once beforehand to drop
 * what earlier actions left.
 */
#include "NurbsShapeCount.h"

#include <Inventor/actions/SoGetPrimitiveCountAction.h>
#include <Inventor/nodes/SoIndexedNurbsCurve.h>
#include <Inventor/nodes/SoIndexedNurbsSurface.h>
#include <Inventor/nodes/SoNurbsCurve.h>
#include <Inventor/nodes/SoNurbsSurface.h>

#include <initializer_list>

namespace {

long nurbsShapes = 0;

void countOneNurbsShape(SoAction*, SoNode*)
{
    ++nurbsShapes;
}

}

void countNurbsShapesUntessellated()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    // The action's method table is the class's, shared by every instance.
    for (const SoType type : {SoNurbsCurve::getClassTypeId(), SoNurbsSurface::getClassTypeId(),
                              SoIndexedNurbsCurve::getClassTypeId(), SoIndexedNurbsSurface::getClassTypeId()}) {
        SoGetPrimitiveCountAction::addMethod(type, countOneNurbsShape);
    }
    installed = true;
}

long nurbsShapesCountedSinceLast()
{
    const long counted = nurbsShapes;
    nurbsShapes = 0;
    return counted;
}
