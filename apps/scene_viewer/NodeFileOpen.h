#ifndef APPS_SCENE_VIEWER_NODEFILEOPEN_H
#define APPS_SCENE_VIEWER_NODEFILEOPEN_H

#include <string>

// Coin opens the files that a scene's nodes name (the images of textures,
// backgrounds and Image nodes, sound clips, shader sources) by name, and
// looks for each before any hook of its own is asked: it tries the name as
// given, then in each of SoInput's folders and in their texture, textures,
// images, pics and pictures folders, opening every candidate with fopen
// until one opens, while the node is read (a shader's source when it is
// first drawn). A FIFO among them would block the viewer for good, a device
// such as /dev/zero would never end. So, as each such name is read, the
// viewer looks for the file itself among the same candidates, opening them
// as regular files alone and without blocking (openRegularFile), and puts
// the descriptor's /dev/fd name into the node in place of the name, which
// Coin's search then finds at once; Coin and the image library read the
// file that was checked, however the name changes meanwhile (but for TGA
// images, see NodeFileOpen.cpp). The descriptor stays open while a node
// names it. A name whose first entry found is anything but a regular file
// is taken out of the node, with one report ("the texture NAME is not a
// regular file"); a name that finds nothing is left to Coin, which says
// so.
//
// Makes every node of those kinds that Coin creates from now on, while it
// reads or copies, do so. After SoDB::init; calls after the first do
// nothing.
void openFilesThatNodesName();

// `report` (a message of Coin's) with each /dev/fd name that was put into
// a node in place of a name given back that name.
std::string withNodeFileNames(const std::string& report);

#endif
