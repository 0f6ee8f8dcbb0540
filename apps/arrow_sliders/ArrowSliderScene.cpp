/*
 * Fixes the first text line and the look of the shared slider scene.
 */
#include "ArrowSliderScene.h"

#include "SliderScene.h"

void showArrowSliderScene(SoSceneManager& scene)
{
    showSliderScene(scene, "Slide Arrows", SliderLook::Arrows);
}
