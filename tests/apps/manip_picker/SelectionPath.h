#ifndef TESTS_APPS_MANIP_PICKER_SELECTIONPATH_H
#define TESTS_APPS_MANIP_PICKER_SELECTIONPATH_H

#include <Inventor/SoPath.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodekits/SoBaseKit.h>

// The path from `root` to `node` that the selection node hands over for a
// pick of `node`: inside a node kit it runs on through the kit's hidden
// children, which a search finds only while node kits are searched. A new
// path, not yet referenced; null when `node` is not below `root`.
inline SoPath* selectionPathTo(SoNode* root, SoNode* node)
{
    const SbBool searchingChildren = SoBaseKit::isSearchingChildren();
    SoBaseKit::setSearchingChildren(TRUE);
    SoSearchAction search;
    search.setNode(node);
    search.apply(root);
    SoBaseKit::setSearchingChildren(searchingChildren);
    return search.getPath() == nullptr ? nullptr : search.getPath()->copy();
}

#endif
