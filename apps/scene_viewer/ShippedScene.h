#ifndef APPS_SCENE_VIEWER_SHIPPEDSCENE_H
#define APPS_SCENE_VIEWER_SHIPPEDSCENE_H

#include <string>

// The name of the scene that scene_viewer shows without a file.
inline const std::string shippedSceneName = "viewer_default.iv";

// Where to open the shipped scene: the bare name when the working folder has
// an entry of that name (which then wins, readable or not, as for the other
// programs' default files), otherwise the copy in the programs' data folder,
// share/glutwin/ beside the folder that holds the running executable.
std::string shippedScenePath();

#endif
