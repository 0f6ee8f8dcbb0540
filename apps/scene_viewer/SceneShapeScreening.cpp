#include "SceneShapeScreening.h"

#include "SceneGraphLinks.h"

#include <Inventor/VRMLnodes/SoVRMLLOD.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/misc/SoChildList.h>
#include <Inventor/misc/SoState.h>
#include <Inventor/nodes/SoArray.h>
#include <Inventor/nodes/SoLOD.h>
#include <Inventor/nodes/SoLevelOfDetail.h>
#include <Inventor/nodes/SoMultipleCopy.h>
#include <Inventor/nodes/SoShape.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

std::string ordinal(std::size_t n)
{
    const std::size_t lastTwo = n % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return std::to_string(n) + suffix;
}

// The node's place among those of its type, in the order of the file: the
// order in which a walk down the links, children first, meets each node for
// the first time.
std::string nodeName(SoNode* root, const SoNode* node)
{
    const std::string type = typeNameInFiles(node);
    if (node->getName().getLength() > 0) {
        return "the " + type + " " + node->getName().getString();
    }
    std::size_t place = 0;
    std::unordered_set<const SoNode*> seen;
    std::vector<SoNode*> waiting{root};
    while (!waiting.empty()) {
        SoNode* next = waiting.back();
        waiting.pop_back();
        // Met for the first time here, not where it was put aside: a node
        // defined deep in one child and used again by a later one counts
        // where its definition is.
        if (!seen.insert(next).second) {
            continue;
        }
        if (next->getTypeId() == node->getTypeId()) {
            ++place;
        }
        if (next == node) {
            return "the " + ordinal(place) + " " + type;
        }
        const std::vector<SceneGraphLink> links = linksOf(next);
        for (auto link = links.rbegin(); link != links.rend(); ++link) {
            if (link->target != nullptr && seen.count(link->target) == 0) {
                waiting.push_back(link->target);
            }
        }
    }
    // Not among the links: a node that Coin's traversal made of its own.
    return "a " + type + " node";
}

class Screening {
public:
    explicit Screening(SoNode* root)
        : root_(root)
    {
        action_.addPreCallback(SoNode::getClassTypeId(), visit, this);
    }

    ShapeScreening run()
    {
        action_.apply(root_);
        return result_;
    }

private:
    static SoCallbackAction::Response visit(void* data, SoCallbackAction* action, const SoNode* node)
    {
        return static_cast<Screening*>(data)->visit(action, const_cast<SoNode*>(node));
    }

    SoCallbackAction::Response visit(SoCallbackAction* action, SoNode* node)
    {
        result_.nodeVisits = saturatingSum(result_.nodeVisits, copies_);
        if (node->isOfType(SoShape::getClassTypeId())) {
            const ShapeCheck check = checkShape(action, static_cast<SoShape*>(node));
            if (!check.problem.empty()) {
                result_.problem = nodeName(root_, node) + " " + check.problem;
                return SoCallbackAction::ABORT;
            }
            result_.drawn += check.drawn.times(copies_);
            // The shape's own traversal would generate its primitives for
            // nobody.
            return overLimits() ? SoCallbackAction::ABORT : SoCallbackAction::PRUNE;
        }
        if (overLimits()) {
            return SoCallbackAction::ABORT;
        }
        // Coin's traversal goes through an Array's or a MultipleCopy's
        // children once for every copy, in a state of the copy's own, and
        // through one level of a LOD only, chosen by the distance to a
        // camera that the checks do not have: here the children of a
        // repetition are gone through once, and each level of a LOD.
        std::uint64_t copies = 0;
        bool levels = false;
        if (node->isOfType(SoArray::getClassTypeId())) {
            auto* array = static_cast<SoArray*>(node);
            copies = saturatingProduct(saturatingProduct(atLeastOne(array->numElements1.getValue()),
                                                         atLeastOne(array->numElements2.getValue())),
                                       atLeastOne(array->numElements3.getValue()));
        } else if (node->isOfType(SoMultipleCopy::getClassTypeId())) {
            copies = atLeastOne(static_cast<SoMultipleCopy*>(node)->matrix.getNum());
        } else if (node->isOfType(SoLOD::getClassTypeId()) || node->isOfType(SoLevelOfDetail::getClassTypeId())
                   || node->isOfType(SoVRMLLOD::getClassTypeId())) {
            // Every level counts, as if each were drawn: the sum bounds the
            // level that the camera will choose.
            copies = 1;
            levels = true;
        } else {
            return SoCallbackAction::CONTINUE;
        }
        const std::uint64_t outer = copies_;
        copies_ = saturatingProduct(copies_, copies);
        SoChildList* children = node->getChildren();
        if (levels) {
            for (int i = 0; children != nullptr && i < children->getLength() && !action->hasTerminated(); ++i) {
                action->getState()->push();
                children->traverse(action, i);
                action->getState()->pop();
            }
        } else if (children != nullptr) {
            action->getState()->push();
            children->traverse(action);
            action->getState()->pop();
        }
        copies_ = outer;
        return action->hasTerminated() ? SoCallbackAction::ABORT : SoCallbackAction::PRUNE;
    }

    // A repetition of no copies draws nothing; its children are checked
    // and counted as one copy all the same.
    static std::uint64_t atLeastOne(long count) { return count > 1 ? static_cast<std::uint64_t>(count) : 1; }

    bool overLimits()
    {
        if (result_.drawn.total() > mostPrimitivesDrawn) {
            result_.problem = "asks for at least " + std::to_string(result_.drawn.total())
                + " triangles, lines and points in one frame; the viewer draws at most "
                + std::to_string(mostPrimitivesDrawn);
            return true;
        }
        if (result_.nodeVisits > mostNodeVisits) {
            result_.problem = "asks for at least " + std::to_string(result_.nodeVisits)
                + " node visits in one frame; the viewer draws at most " + std::to_string(mostNodeVisits);
            return true;
        }
        return false;
    }

    SoNode* root_;
    SoCallbackAction action_;
    ShapeScreening result_;
    // How many times the node being visited is drawn.
    std::uint64_t copies_ = 1;
};

} // namespace

ShapeScreening screenSceneShapes(SoNode* root)
{
    return Screening(root).run();
}
