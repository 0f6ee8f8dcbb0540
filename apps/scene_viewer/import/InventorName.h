#ifndef APPS_SCENE_VIEWER_IMPORT_INVENTORNAME_H
#define APPS_SCENE_VIEWER_IMPORT_INVENTORNAME_H

#include <string>

class SoNode;

// Gives `node` the name `name` of a model's node, mesh or material when
// Inventor allows it as a node's name (SbName's rules: a letter or an
// underscore, then letters, digits and underscores, as a file would write
// it); a name it does not allow is left out, since Coin would write, and
// name in its reports, another one.
void nameAsInventorAllows(SoNode& node, const std::string& name);

#endif
