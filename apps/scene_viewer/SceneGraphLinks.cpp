/*
 * Lists what one node holds as flat records, without following them. Each record tells where its
 * link sits, so that screenSceneGraph can walk the graph and cut a link by its owner, field and
 * index. The links of one list come in rising index, which lets that walk go backwards and cut
 * without shifting the places still to come.
 */
#include "SceneGraphLinks.h"

#include <Inventor/fields/SoMFNode.h>
#include <Inventor/fields/SoSFNode.h>
#include <Inventor/misc/SoChildList.h>
#include <Inventor/misc/SoProtoInstance.h>
#include <Inventor/nodes/SoNode.h>

namespace {

// `owner` differs from `fields` for a PROTO instance: the fields are the instance's, but the links
// count as its body root's.
void addFieldLinks(SoNode* owner, SoFieldContainer* fields, std::vector<SceneGraphLink>& links)
{
    const SoFieldData* data = fields->getFieldData();
    if (data == nullptr) {
        return;
    }
    for (int i = 0; i < data->getNumFields(); ++i) {
        SoField* field = data->getField(fields, i);
        if (field->isOfType(SoSFNode::getClassTypeId())) {
            links.push_back(
                {SceneGraphLink::Kind::singleNode, owner, field, 0, static_cast<SoSFNode*>(field)->getValue()});
        } else if (field->isOfType(SoMFNode::getClassTypeId())) {
            auto* list = static_cast<SoMFNode*>(field);
            for (int k = 0; k < list->getNum(); ++k) {
                links.push_back({SceneGraphLink::Kind::nodeList, owner, field, k, (*list)[k]});
            }
        }
    }
}

}

std::vector<SceneGraphLink> linksOf(SoNode* node)
{
    std::vector<SceneGraphLink> links;
    if (SoChildList* children = node->getChildren()) {
        for (int i = 0; i < children->getLength(); ++i) {
            links.push_back({SceneGraphLink::Kind::child, node, nullptr, i, (*children)[i]});
        }
    }
    addFieldLinks(node, node, links);
    // A PROTO instance is read as the root of its copied body.
    SoProtoInstance* instance = SoProtoInstance::findProtoInstance(node);
    // An instance that is the node itself has had its fields listed just above.
    if (instance != nullptr && instance != node) {
        addFieldLinks(node, instance, links);
    }
    if (node->isOfType(SoProtoInstance::getClassTypeId())) {
        SoProtoInstance* self = static_cast<SoProtoInstance*>(node);
        // The index -1 is no place in a child list, so cut() leaves this link alone.
        links.push_back({SceneGraphLink::Kind::child, node, nullptr, -1, self->getRootNode()});
    }
    return links;
}
