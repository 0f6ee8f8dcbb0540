#ifndef APPS_SCENE_VIEWER_IMPORT_MODELFILE_H
#define APPS_SCENE_VIEWER_IMPORT_MODELFILE_H

#include "ModelFormat.h"
#include "SceneFile.h"

#include <string>

class SceneFileEntry;

// Reads a model in one of the formats that assimp reads for the viewer
// (ModelFormat.h), open as `entry` and known to the user as `path`, and
// builds Coin's graph of it (modelSceneGraph). assimp reads it by the
// reader of `format` whatever its name says, through ModelFileSystem, its
// log caught (ModelLog), validating what it read; aiProcess_Triangulate and
// aiProcess_SortByPType leave meshes of one kind of primitive each, and
// nothing converts units or axes, or makes normals. The scene is checked
// (screenModel) before nodes are made, and the graph as any scene's is
// (screenSceneGraph, screenSceneShapes). `paths` are the model's and every
// file that its read looked for (an MTL, a glTF's buffers, textures), for
// the watch. A file named that is missing, a texture that cannot be read,
// or assimp's first complaint about a model it still read, is `problem`
// with a scene. `counted`, when given, follows assimp's way through the
// model as the reading pass (ModelReadProgress).
SceneFileRead readModelFile(const SceneFileEntry& entry, const std::string& path, ModelFormat format,
                            const ReadCount& counted = {});

#endif
