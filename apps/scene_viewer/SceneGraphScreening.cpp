#include "SceneGraphScreening.h"

#include "SceneGraphLinks.h"
#include "SceneScreening.h"

#include <Inventor/fields/SoMFNode.h>
#include <Inventor/fields/SoSFNode.h>
#include <Inventor/misc/SoChildList.h>
#include <Inventor/misc/SoProtoInstance.h>
#include <Inventor/nodes/SoGroup.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

using Link = SceneGraphLink;

// Each cut checks that the link still holds its node: a VRML group's
// children are both its child list and its children field.
void cut(const Link& link)
{
    switch (link.kind) {
    case Link::Kind::child: {
        SoChildList* children = link.owner->getChildren();
        if (link.index < 0 || children == nullptr || link.index >= children->getLength()
            || (*children)[link.index] != link.target) {
            return;
        }
        if (link.owner->isOfType(SoGroup::getClassTypeId())) {
            static_cast<SoGroup*>(link.owner)->removeChild(link.index);
        } else {
            children->remove(link.index);
        }
        return;
    }
    case Link::Kind::singleNode: {
        auto* field = static_cast<SoSFNode*>(link.field);
        if (field->getValue() == link.target) {
            field->setValue(nullptr);
        }
        return;
    }
    case Link::Kind::nodeList: {
        auto* field = static_cast<SoMFNode*>(link.field);
        if (link.index < field->getNum() && (*field)[link.index] == link.target) {
            field->deleteValues(link.index, 1);
        }
        return;
    }
    }
}

std::string loopProblem(const SoNode* node)
{
    // A PROTO instance's DEF name is the instance's, not its body's root's.
    const SoProtoInstance* instance = SoProtoInstance::findProtoInstance(node);
    const SbName name = node->getName().getLength() == 0 && instance != nullptr ? instance->getName() : node->getName();
    if (name.getLength() > 0) {
        return "the node " + std::string(name.getString()) + " contains itself";
    }
    return "a " + std::string(node->getTypeId().getName().getString()) + " node contains itself";
}

struct Visit {
    SoNode* node;
    std::vector<Link> links;
    std::size_t next = 0;
    // The longest chain of nodes from here down, this one included.
    long height = 1;
};

} // namespace

std::string screenSceneGraph(SoNode* root)
{
    std::string loop;
    std::unordered_map<const SoNode*, long> heights;
    std::unordered_set<const SoNode*> onPath{root};
    std::vector<Visit> path;
    path.push_back({root, linksOf(root)});
    while (!path.empty()) {
        Visit& visit = path.back();
        if (visit.next == visit.links.size()) {
            const long height = visit.height;
            heights[visit.node] = height;
            onPath.erase(visit.node);
            path.pop_back();
            if (!path.empty()) {
                path.back().height = std::max(path.back().height, height + 1);
            }
            continue;
        }
        // From the last link to the first, so that a cut leaves the places
        // of the links still to come as they are.
        const Link link = visit.links[visit.links.size() - 1 - visit.next++];
        if (link.target == nullptr) {
            continue;
        }
        if (onPath.count(link.target) != 0) {
            if (loop.empty()) {
                loop = loopProblem(link.target);
            }
            cut(link);
            continue;
        }
        const auto known = heights.find(link.target);
        if (known != heights.end()) {
            visit.height = std::max(visit.height, known->second + 1);
            continue;
        }
        onPath.insert(link.target);
        path.push_back({link.target, linksOf(link.target)});
    }
    if (!loop.empty()) {
        return loop;
    }
    // Coin's reader gives a file's only top-level separator as the root, and
    // puts several top-level nodes into a separator of its own, which then
    // counts as one level more.
    const long depth = heights[root];
    if (depth > deepestNestingAllowed()) {
        return nestingProblem(depth);
    }
    return "";
}
