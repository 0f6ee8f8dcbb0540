#ifndef APPS_SCENE_VIEWER_IMPORT_MODELSCENEBUILD_H
#define APPS_SCENE_VIEWER_IMPORT_MODELSCENEBUILD_H

struct aiScene;
class ModelTextures;
class SoSeparator;

// The Coin graph of a model that passed screenModel: under a root with the
// ShapeHints that have Coin make the normals a file lacks (faces of either
// winding lit on both sides, a crease angle of about 35 degrees), a
// separator for each of its nodes, named where Inventor allows it, with a
// MatrixTransform for the node's transformation (none for the identity),
// the meshes it uses (each mesh's separator made once and shared by every
// node that uses it, see modelMeshNode), the Viewpoint of the camera of its
// name (modelViewpoint) and its children's separators, in the file's order.
// The textures come from `textures`. The meshes' arrays are freed as their
// nodes are made (modelMeshNode): the scene is good for nothing but its
// deletion after. Not referenced.
SoSeparator* modelSceneGraph(aiScene& scene, ModelTextures& textures);

#endif
