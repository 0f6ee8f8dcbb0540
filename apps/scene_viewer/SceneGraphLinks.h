#ifndef APPS_SCENE_VIEWER_SCENEGRAPHLINKS_H
#define APPS_SCENE_VIEWER_SCENEGRAPHLINKS_H

#include <vector>

class SoField;
class SoNode;

// One way a node of a scene graph holds another.
struct SceneGraphLink {
    enum class Kind { child, singleNode, nodeList };
    Kind kind;
    SoNode* owner;
    // The SoSFNode or SoMFNode field; null for a child.
    SoField* field;
    // The place in the child list or in the SoMFNode field; -1 for the body
    // of a PROTO instance.
    int index;
    // May be null: an empty SoSFNode field.
    SoNode* target;
};

// Every node that `node` holds, in order: its children, then the nodes of
// its SoSFNode and SoMFNode fields, then, for the root of a PROTO
// instance's body, the nodes given to the instance's fields, which reach the
// body through IS. A VRML group's children come twice: as its child list and
// as its children field.
std::vector<SceneGraphLink> linksOf(SoNode* node);

#endif
