/*
 * Sets a node's name only after checking each character against SbName's rules.
 */
#include "InventorName.h"

#include <Inventor/SbName.h>
#include <Inventor/nodes/SoNode.h>

#include <algorithm>

void nameAsInventorAllows(SoNode& node, const std::string& name)
{
    // The empty test comes first, as name[0] and begin() + 1 need a character.
    if (name.empty() || !SbName::isBaseNameStartChar(name[0])
        || !std::all_of(name.begin() + 1, name.end(), [](char c) { return SbName::isBaseNameChar(c) != 0; })) {
        return;
    }
    node.setName(SbName(name.c_str()));
}
