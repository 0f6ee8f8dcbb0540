/*
 * Leaves the whole scene to showSliderScene, fixing only its title and its look.
 */
#include "CubeSliderScene.h"

#include "SliderScene.h"

void showCubeSliderScene(SoSceneManager& scene)
{
    showSliderScene(scene, "Slide Cubes", SliderLook::Bars);
}
