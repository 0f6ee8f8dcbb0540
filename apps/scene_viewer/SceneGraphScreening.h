#ifndef APPS_SCENE_VIEWER_SCENEGRAPHSCREENING_H
#define APPS_SCENE_VIEWER_SCENEGRAPHSCREENING_H

#include <cstdint>
#include <string>

class SoNode;

// Coin lays out text as it draws it, a Text3, AsciiText or VRML Text at
// about 3 microseconds a character on a software renderer, a Text2 at a
// tenth of that: this much keeps the first frame within about a second.
inline constexpr std::uint64_t mostText = 250000;

// Checks of the graph that Coin read from a scene file, before the viewer
// shows it: a node among its own descendants (Coin's reader lets a USE
// inside a DEF name the node being defined, and every traversal of such a
// graph recurses until the stack ends), and a graph deeper than the viewer
// shows (binary files, whose bytes are not scanned, and shared nodes used
// deeper than where they are defined), and more text to lay out than
// mostText, each use of a shared node and each copy of an Array or a
// MultipleCopy counted. Children, SoSFNode and SoMFNode
// fields and the fields of PROTO instances are followed, each node's
// subtree once, without recursion.
//
// Gives the reason the graph cannot be shown, or an empty string. Cuts every
// link that closes a loop, so that the caller's unref frees the whole graph.
std::string screenSceneGraph(SoNode* root);

#endif
