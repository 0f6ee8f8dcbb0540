// makeCoinsOffscreenContextsWithEgl, in a child process of its own with no
// DISPLAY (a death test: Coin's choice of offscreen contexts is the
// process's): Coin tessellates a NURBS surface into triangles, which it does
// in an offscreen context of its own, and which without one ends in Xlib.

#include "CoinOffscreenContexts.h"
#include "HostileScenes.h"
#include "TestScenes.h"

#include <glutwin/GlutMaster.h>

#include <gtest/gtest.h>

#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/nodes/SoNurbsSurface.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdlib>

namespace {

void countTriangle(void* count, SoCallbackAction*, const SoPrimitiveVertex*, const SoPrimitiveVertex*,
                   const SoPrimitiveVertex*)
{
    ++*static_cast<int*>(count);
}

// Exits with 0 when the surface gave triangles.
void tessellateWithoutADisplay()
{
    unsetenv("DISPLAY");
    GlutMaster::initInventor();
    makeCoinsOffscreenContextsWithEgl();
    SoSeparator* root = readScene(nurbsSurfaceGrid(6, "0.5"));
    if (root == nullptr) {
        std::exit(3);
    }
    root->ref();
    int triangles = 0;
    SoCallbackAction action;
    action.addTriangleCallback(SoNurbsSurface::getClassTypeId(), countTriangle, &triangles);
    action.apply(root);
    root->unref();
    std::exit(triangles > 0 ? 0 : 2);
}

TEST(CoinOffscreenContexts, NurbsAreTessellatedWithoutADisplay)
{
    EXPECT_EXIT(tessellateWithoutADisplay(), testing::ExitedWithCode(0), "");
}

} // namespace
