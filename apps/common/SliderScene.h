#ifndef APPS_COMMON_SLIDERSCENE_H
#define APPS_COMMON_SLIDERSCENE_H

class SoSceneManager;

// What the three sliders look like: the dragger's own arrows, or a white
// bar at rest that turns yellow while it is dragged.
enum class SliderLook { Arrows, Bars };

// Builds the scene shared by the slider programs: three sliders along three
// edges of a wire-frame box, whose positions move a three-line 3D text
// through a calculator engine. firstLine is the text's first line. Hands the
// scene to the scene manager (the program's window) and fits the camera once;
// call it right after the window is constructed, before the main loop. The
// scene manager owns the scene; the calculator and the bar parts are
// referenced for good.
void showSliderScene(SoSceneManager& scene, const char* firstLine, SliderLook look);

#endif
