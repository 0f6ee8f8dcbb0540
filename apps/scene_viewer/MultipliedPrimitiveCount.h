#ifndef APPS_SCENE_VIEWER_MULTIPLIEDPRIMITIVECOUNT_H
#define APPS_SCENE_VIEWER_MULTIPLIEDPRIMITIVECOUNT_H

#include <Inventor/actions/SoGetPrimitiveCountAction.h>
#include <Inventor/actions/SoSubAction.h>

#include <cstdint>

// Counts what a scene draws as SoGetPrimitiveCountAction does, but goes
// through the children of an Array or a MultipleCopy once and multiplies
// what they draw by the number of copies, where Coin's own count goes
// through them once for every copy. The copies take a count at most to the
// largest int; Coin's counts, ints, wrap round past it, so count scenes that
// SceneShapeScreening.h has passed. A NURBS curve or surface (indexed or
// not) counts as one NURBS shape and adds no triangles or lines: Coin counts
// those by tessellating them through GLU, in an offscreen GL context that it
// makes over an X display of its own, and without a display its count
// crashes. Apply it to a node, not a path; call initClass once after
// Inventor is initialised, before the first one is made.
class MultipliedPrimitiveCount : public SoGetPrimitiveCountAction {
    SO_ACTION_HEADER(MultipliedPrimitiveCount);

public:
    static void initClass();
    explicit MultipliedPrimitiveCount(const SbViewportRegion& region);

    std::int64_t getNurbsShapeCount() const { return nurbsShapes; }

private:
    static void countCopiesOnce(SoAction* action, SoNode* node);
    static void countNurbsShape(SoAction* action, SoNode* node);

    std::int64_t nurbsShapes = 0;
};

#endif
