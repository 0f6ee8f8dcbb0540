#ifndef APPS_CONE_DRAGGER_CONESCENE_H
#define APPS_CONE_DRAGGER_CONESCENE_H

class SoSceneManager;

// Builds the cone whose bottom radius follows a one-dimensional slider,
// hands it to the scene manager (the program's window) and fits the camera
// once. Call it right after the window is constructed, before the main loop;
// the scene manager owns the scene from then on.
void showConeScene(SoSceneManager& scene);

#endif
