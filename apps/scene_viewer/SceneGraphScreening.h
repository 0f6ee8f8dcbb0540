#ifndef APPS_SCENE_VIEWER_SCENEGRAPHSCREENING_H
#define APPS_SCENE_VIEWER_SCENEGRAPHSCREENING_H

#include <string>

class SoNode;

// Checks of the graph that Coin read from a scene file, before the viewer
// shows it: a node among its own descendants (Coin's reader lets a USE
// inside a DEF name the node being defined, and every traversal of such a
// graph recurses until the stack ends), and a graph deeper than the viewer
// shows (binary files, whose bytes are not scanned, and shared nodes used
// deeper than where they are defined). Children, SoSFNode and SoMFNode
// fields and the fields of PROTO instances are followed, each node's
// subtree once, without recursion.
//
// Gives the reason the graph cannot be shown, or an empty string. Cuts every
// link that closes a loop, so that the caller's unref frees the whole graph.
std::string screenSceneGraph(SoNode* root);

#endif
