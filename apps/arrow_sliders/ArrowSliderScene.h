#ifndef APPS_ARROW_SLIDERS_ARROWSLIDERSCENE_H
#define APPS_ARROW_SLIDERS_ARROWSLIDERSCENE_H

class SoSceneManager;

// The slider scene with the draggers' own arrows and "Slide Arrows" as the
// text's first line; see showSliderScene.
void showArrowSliderScene(SoSceneManager& scene);

#endif
