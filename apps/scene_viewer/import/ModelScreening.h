#ifndef APPS_SCENE_VIEWER_IMPORT_MODELSCREENING_H
#define APPS_SCENE_VIEWER_IMPORT_MODELSCREENING_H

#include <string>

struct aiScene;

// Checks of the scene assimp read, besides its own validation, before the
// viewer builds nodes of it: a node among its own descendants, a hierarchy
// deeper than the viewer shows (nestingProblem), a node that names a mesh
// the scene lacks, a mesh whose faces use vertices it lacks or that names a
// material the scene lacks, and counts that their arrays do not back (a
// count with no array, a face of no vertices). The hierarchy is walked
// without recursion. Gives the reason the model cannot be shown, or an empty
// string. A scene that passes can be built by ModelSceneBuild without
// another check.
std::string screenModel(const aiScene& scene);

#endif
