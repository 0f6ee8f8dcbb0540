#ifndef APPS_MANIP_PICKER_TRANSFORMSEARCH_H
#define APPS_MANIP_PICKER_TRANSFORMSEARCH_H

class SoNode;
class SoPath;

// A new path, holding no references, to the transform node that places the
// tail of pickPath; the node is created and inserted into the scene where
// there is none. Null when pickPath has fewer than two nodes. For a node kit
// tail the path leads through the kit to its "transform" part.
SoPath* findTransformPath(SoPath* pickPath);

// True for the nodes that end the search for a transform among siblings:
// groups, shapes, cameras and lights, derived kinds included.
bool stopsTransformSearch(SoNode* node);

#endif
