/*
 * Maps a program's name to the function that builds its scene. The two slider programs share one
 * builder and differ in title and look, while the clock's scene is put together here from its
 * parts.
 */
#include "DirectScenes.h"

#include "ClockScene.h"
#include "ConeScene.h"
#include "PickerScene.h"
#include "SliderScene.h"

#include <Inventor/SoSceneManager.h>
#include <Inventor/nodes/SoSeparator.h>

void showDirectScene(const std::string& program, SoSceneManager& scene)
{
    if (program == "cone_dragger") {
        showConeScene(scene);
    } else if (program == "arrow_sliders") {
        showSliderScene(scene, "Slide Arrows", SliderLook::Arrows);
    } else if (program == "cube_sliders") {
        showSliderScene(scene, "Slide Cubes", SliderLook::Bars);
    } else if (program == "manip_picker") {
        showPickerScene(scene);
    } else {
        // The clock has no test of its own: a name that matches none of the above ends up here.
        const ClockScene clock = buildClockScene();
        scene.setSceneGraph(clock.root);
        setClockView(clock);
    }
}
