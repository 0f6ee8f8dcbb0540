#include "SceneGraphScreening.h"

#include "SceneGraphLinks.h"
#include "SceneScreening.h"

#include <Inventor/VRMLnodes/SoVRMLText.h>
#include <Inventor/fields/SoMFNode.h>
#include <Inventor/fields/SoSFNode.h>
#include <Inventor/misc/SoChildList.h>
#include <Inventor/misc/SoProtoInstance.h>
#include <Inventor/nodes/SoArray.h>
#include <Inventor/nodes/SoAsciiText.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoMultipleCopy.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoText3.h>

#include <algorithm>
#include <cstdint>
#include <limits>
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

constexpr std::uint64_t endless = std::numeric_limits<std::uint64_t>::max();

std::uint64_t sum(std::uint64_t a, std::uint64_t b)
{
    return a > endless - b ? endless : a + b;
}

std::uint64_t product(std::uint64_t a, std::uint64_t b)
{
    return a != 0 && b > endless / a ? endless : a * b;
}

std::uint64_t ownText(const SoNode* node)
{
    const SoMFString* strings = nullptr;
    if (node->isOfType(SoText2::getClassTypeId())) {
        strings = &static_cast<const SoText2*>(node)->string;
    } else if (node->isOfType(SoText3::getClassTypeId())) {
        strings = &static_cast<const SoText3*>(node)->string;
    } else if (node->isOfType(SoAsciiText::getClassTypeId())) {
        strings = &static_cast<const SoAsciiText*>(node)->string;
    } else if (node->isOfType(SoVRMLText::getClassTypeId())) {
        strings = &static_cast<const SoVRMLText*>(node)->string;
    } else {
        return 0;
    }
    std::uint64_t bytes = 0;
    for (int i = 0; i < strings->getNum(); ++i) {
        bytes += static_cast<std::uint64_t>((*strings)[i].getLength());
    }
    return bytes;
}

// How often a node draws what it holds.
std::uint64_t repetitions(const SoNode* node)
{
    if (node->isOfType(SoArray::getClassTypeId())) {
        const auto* array = static_cast<const SoArray*>(node);
        std::uint64_t copies = 1;
        for (const short count :
             {array->numElements1.getValue(), array->numElements2.getValue(), array->numElements3.getValue()}) {
            copies *= static_cast<std::uint64_t>(std::max<short>(count, 0));
        }
        return copies;
    }
    if (node->isOfType(SoMultipleCopy::getClassTypeId())) {
        return static_cast<std::uint64_t>(static_cast<const SoMultipleCopy*>(node)->matrix.getNum());
    }
    return 1;
}

// A node with a child list draws what is in it: the nodes of its fields
// are there too (a VRML group's children, a nodekit's parts, a PROTO
// instance's body), or are not drawn.
bool drawnThrough(const Link& link)
{
    return link.owner->getChildren() == nullptr || link.kind == Link::Kind::child;
}

struct Visit {
    SoNode* node;
    std::vector<Link> links;
    // Whether the node is drawn through the link that led here.
    bool drawn;
    std::size_t next = 0;
    // The longest chain of nodes from here down, this one included.
    long height = 1;
    // The text drawn below it, every use counted, for one drawing of it.
    std::uint64_t text = 0;
};

struct Subtree {
    long height;
    // The text that one use of it draws.
    std::uint64_t text;
};

} // namespace

std::string screenSceneGraph(SoNode* root)
{
    std::string loop;
    std::unordered_map<const SoNode*, Subtree> subtrees;
    std::unordered_set<const SoNode*> onPath{root};
    std::vector<Visit> path;
    path.push_back({root, linksOf(root), true});
    while (!path.empty()) {
        Visit& visit = path.back();
        if (visit.next == visit.links.size()) {
            const Subtree subtree{visit.height, sum(ownText(visit.node), product(repetitions(visit.node), visit.text))};
            const bool drawn = visit.drawn;
            subtrees[visit.node] = subtree;
            onPath.erase(visit.node);
            path.pop_back();
            if (!path.empty()) {
                path.back().height = std::max(path.back().height, subtree.height + 1);
                path.back().text = drawn ? sum(path.back().text, subtree.text) : path.back().text;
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
        const auto known = subtrees.find(link.target);
        if (known != subtrees.end()) {
            visit.height = std::max(visit.height, known->second.height + 1);
            visit.text = drawnThrough(link) ? sum(visit.text, known->second.text) : visit.text;
            continue;
        }
        onPath.insert(link.target);
        path.push_back({link.target, linksOf(link.target), drawnThrough(link)});
    }
    if (!loop.empty()) {
        return loop;
    }
    // Coin's reader gives a file's only top-level separator as the root, and
    // puts several top-level nodes into a separator of its own, which then
    // counts as one level more.
    const Subtree& whole = subtrees[root];
    if (whole.height > deepestNestingAllowed()) {
        return nestingProblem(whole.height);
    }
    if (whole.text > mostText) {
        return "has " + std::to_string(whole.text)
            + " bytes of text to lay out, every use counted; the viewer lays "
              "out at most "
            + std::to_string(mostText);
    }
    return "";
}
