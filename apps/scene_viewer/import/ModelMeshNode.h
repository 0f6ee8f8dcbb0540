#ifndef APPS_SCENE_VIEWER_IMPORT_MODELMESHNODE_H
#define APPS_SCENE_VIEWER_IMPORT_MODELMESHNODE_H

struct aiMesh;
class SoMaterial;
class SoSeparator;
class SoTexture2;

// A separator that draws `mesh` (one that passed screenModel, of one kind
// of primitive, as aiProcess_SortByPType leaves it) with `material` and
// `texture` (null for none): its vertices in a Coordinate3, its normals
// when it has them (else Coin makes them, as the scene's ShapeHints say),
// its first set of texture coordinates when there is a texture, its first
// set of vertex colours as diffuse colours bound to the vertices; then an
// IndexedFaceSet of its triangles, an IndexedLineSet of its lines or a
// PointSet of its points. Each array is copied once, straight into the
// node's field, and the mesh's vertices, normals, texture coordinates,
// colours and faces are freed as they are copied, so that a large model is not held twice: the mesh keeps
// its counts of vertices, but no faces. Not referenced.
SoSeparator* modelMeshNode(aiMesh& mesh, SoMaterial* material, SoTexture2* texture);

#endif
