#ifndef APPS_SCENE_VIEWER_SCENESUMMARY_H
#define APPS_SCENE_VIEWER_SCENESUMMARY_H

#include <string>

class SoNode;

// The one line, without its newline, that says what the scene `root` read
// from the file typed as `path` holds, for people and scripts alike:
//
//   car.wrl: 5210 nodes, 100000 triangles, 12 lines, 0 points; size 1200 x 800 x 400,
//   centre (600, 400, 200); 1 camera, 2 viewpoints; 3 textures
//
// (one line, here broken in two), always in this order, a word in the
// singular after a count of 1. The nodes, cameras, VRML Viewpoints and
// textures (Texture2, Texture3, cube maps, scene textures, VRML
// ImageTexture, PixelTexture and MovieTexture) are those of the graph as
// read, each counted once however often the file uses it, found where the
// screening of the graph looks (SceneGraphLinks.h); the triangles, lines and
// points are what Inventor draws, once for every use of a shape and only the
// chosen child of a switch, each copy of an Array or a MultipleCopy counted
// by multiplying, not one by one (MultipliedPrimitiveCount.h), so that the
// scene must have passed the viewer's checks (readSceneFile does them).
// NURBS shapes are not tessellated: a scene that has any ends the line with
// "; N NURBS shapes, not tessellated, so outside the triangles and lines".
// The size and the centre are those of the box around everything drawn, in
// world coordinates; a scene that draws nothing has "no bounding box" in
// their place. `path`'s control characters are escaped as escapedForTerminal
// does. Call after Inventor is initialised; no GL context or display is
// needed.
std::string sceneSummary(const std::string& path, SoNode* root);

#endif
