#include "ProgramWindows.h"

#include "ClockScene.h"
#include "ConeScene.h"
#include "ManipPickerWindow.h"
#include "Programs.h"
#include "SliderScene.h"

#include <glutwin/GlutWindowInventor.h>

#include <Inventor/nodes/SoSeparator.h>

GlutWindowInventor& openProgramWindow(const std::string& program)
{
    const ProgramWindow& window = programWindow(program);
    // The picker's window builds its scene itself, at the benchmarks' size.
    if (program == "manip_picker") {
        return *new ManipPickerWindow;
    }
    auto* opened = new GlutWindowInventor(window.title, benchWindowSize, benchWindowSize, 10, 10, programDisplayMode);
    if (program == "cone_dragger") {
        showConeScene(*opened);
    } else if (program == "arrow_sliders") {
        showSliderScene(*opened, "Slide Arrows", SliderLook::Arrows);
    } else if (program == "cube_sliders") {
        showSliderScene(*opened, "Slide Cubes", SliderLook::Bars);
    } else {
        const ClockScene scene = buildClockScene();
        opened->setSceneGraph(scene.root);
        setClockView(scene);
    }
    return *opened;
}
