#include "SceneSummary.h"

#include "MultipliedPrimitiveCount.h"
#include "SceneGraphLinks.h"
#include "TerminalText.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/VRMLnodes/SoVRMLTexture.h>
#include <Inventor/VRMLnodes/SoVRMLViewpoint.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoSceneTexture2.h>
#include <Inventor/nodes/SoSceneTextureCubeMap.h>
#include <Inventor/nodes/SoTexture.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_set>
#include <vector>

namespace {

struct NodeCounts {
    long nodes = 0;
    long cameras = 0;
    long viewpoints = 0;
    long textures = 0;
};

bool isTexture(const SoNode* node)
{
    for (const SoType type : {SoTexture::getClassTypeId(), SoVRMLTexture::getClassTypeId(),
                              SoSceneTexture2::getClassTypeId(), SoSceneTextureCubeMap::getClassTypeId()}) {
        if (node->isOfType(type)) {
            return true;
        }
    }
    return false;
}

// Without recursion: a file may nest as deep as the screening allows.
NodeCounts countNodes(SoNode* root)
{
    NodeCounts counts;
    std::unordered_set<const SoNode*> seen{root};
    std::vector<SoNode*> waiting{root};
    while (!waiting.empty()) {
        SoNode* node = waiting.back();
        waiting.pop_back();
        ++counts.nodes;
        counts.cameras += node->isOfType(SoCamera::getClassTypeId()) ? 1 : 0;
        counts.viewpoints += node->isOfType(SoVRMLViewpoint::getClassTypeId()) ? 1 : 0;
        counts.textures += isTexture(node) ? 1 : 0;
        for (const SceneGraphLink& link : linksOf(node)) {
            if (link.target != nullptr && seen.insert(link.target).second) {
                waiting.push_back(link.target);
            }
        }
    }
    return counts;
}

std::string counted(long count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A box's numbers are floats: its size and centre carry about six digits of
// its largest coordinate, `largest`, whatever their own size (a watch part
// two hundredths from the origin measures 0.000999998 across), and a
// coordinate of 0 comes out of the sums as 3e-08. Each number is rounded to
// the sixth digit of `largest` and shown with %g's six significant digits,
// so that every scale reads as the file says: a millimetre model's 3050, a
// watch part's 0.001, a plant's 2e+06.
std::string number(double value, double largest)
{
    if (largest == 0.0) {
        return "0";
    }
    const double unit = std::pow(10.0, std::floor(std::log10(largest)) - 5.0);
    // + 0.0 turns -0 into 0.
    const double rounded = std::round(value / unit) * unit + 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%g", rounded);
    return text;
}

std::string extent(SoNode* root, const SbViewportRegion& region)
{
    SoGetBoundingBoxAction measure(region);
    measure.apply(root);
    const SbBox3f box = measure.getBoundingBox();
    if (box.isEmpty()) {
        return "no bounding box";
    }
    double low[3];
    double high[3];
    double largest = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        low[axis] = box.getMin()[axis];
        high[axis] = box.getMax()[axis];
        largest = std::max({largest, std::fabs(low[axis]), std::fabs(high[axis])});
    }
    return "size " + number(high[0] - low[0], largest) + " x " + number(high[1] - low[1], largest) + " x "
        + number(high[2] - low[2], largest) + ", centre (" + number((low[0] + high[0]) / 2.0, largest) + ", "
        + number((low[1] + high[1]) / 2.0, largest) + ", " + number((low[2] + high[2]) / 2.0, largest) + ")";
}

}

std::string sceneSummary(const std::string& path, SoNode* root)
{
    // Text and images of a fixed size on the screen measure by the
    // viewport; any will do for a file seen without a window.
    const SbViewportRegion region;
    static const bool initialised = [] {
        MultipliedPrimitiveCount::initClass();
        return true;
    }();
    static_cast<void>(initialised);
    MultipliedPrimitiveCount primitives(region);
    primitives.apply(root);
    const std::int64_t nurbsShapes = primitives.getNurbsShapeCount();
    const NodeCounts nodes = countNodes(root);
    return escapedForTerminal(path) + ": " + counted(nodes.nodes, "node", "nodes") + ", "
        + counted(primitives.getTriangleCount(), "triangle", "triangles") + ", "
        + counted(primitives.getLineCount(), "line", "lines") + ", "
        + counted(primitives.getPointCount(), "point", "points") + "; " + extent(root, region) + "; "
        + counted(nodes.cameras, "camera", "cameras") + ", " + counted(nodes.viewpoints, "viewpoint", "viewpoints")
        + "; " + counted(nodes.textures, "texture", "textures")
        + (nurbsShapes == 0 ? ""
                            : "; " + counted(nurbsShapes, "NURBS shape", "NURBS shapes")
                   + ", not tessellated, so outside the triangles and lines");
}
