#ifndef APPS_CUBE_SLIDERS_CUBESLIDERSCENE_H
#define APPS_CUBE_SLIDERS_CUBESLIDERSCENE_H

class SoSceneManager;

// The slider scene with the sliders drawn as bars and "Slide Cubes" as the
// text's first line; see showSliderScene.
void showCubeSliderScene(SoSceneManager& scene);

#endif
