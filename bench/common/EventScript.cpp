#include "EventScript.h"

#include "ScenePoint.h"

#include <Inventor/draggers/SoHandleBoxDragger.h>
#include <Inventor/draggers/SoTranslate1Dragger.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Far enough to move every dragger by a visible amount at each step.
constexpr short dragStep = 24;

// The dragger that the input of a scene's cases is aimed at.
struct Target {
    SbVec2s position;
    SoType type;
    const char* what;
};

void click(EventSink& sink, SbVec2s position)
{
    sink.leftButton(true, position);
    sink.leftButton(false, position);
}

// World points from the programs' scenes: the slider's starting translation,
// slider A's placement, the sphere's centre. The picker's input goes to the
// sphere's handle box rather than to the cube's trackball, which spins on in
// time after a drag and would make the work of an event depend on the clock.
Target eventTarget(const std::string& program, SoSceneManager& scene)
{
    if (program == "cone_dragger") {
        return {screenPoint(scene, SbVec3f(1, 0, 0)), SoTranslate1Dragger::getClassTypeId(), "the slider"};
    }
    if (program == "arrow_sliders") {
        return {screenPoint(scene, SbVec3f(0, -4, 8)), SoTranslate1Dragger::getClassTypeId(), "slider A"};
    }
    if (program == "manip_picker") {
        return {screenPoint(scene, SbVec3f(0, 0, 0)), SoHandleBoxDragger::getClassTypeId(), "the sphere's handle box"};
    }
    std::fprintf(stderr, "bench: no event benchmark for the scene of %s\n", program.c_str());
    std::exit(2);
}

// Brings the target's dragger into the scene when it is not there. The
// picker's handle box comes with the sphere's selection, and every click on
// it takes it away again (the selection goes), so each case starts by
// checking, and the clicks of a case alternate between the two.
void showTarget(EventSink& sink, SoSceneManager& scene, const Target& target)
{
    if (!hits(scene, target.position, target.type)) {
        click(sink, target.position);
    }
    requireHit(scene, target.position, target.type, target.what);
}

}

std::vector<BenchCase> eventCases(const std::string& program, EventSink& sink, SoSceneManager& scene)
{
    const Target target = eventTarget(program, scene);
    const SbVec2s at = target.position;
    const SbVec2s aside(static_cast<short>(at[0] + dragStep), at[1]);
    const std::string prefix = "events/" + program + "/";
    auto show = [&sink, &scene, target] { showTarget(sink, scene, target); };

    // The drag goes back and forth, so that every step moves the dragger and
    // the scene ends where it began.
    auto atAside = std::make_shared<bool>(false);
    BenchCase motion{
        prefix + "motion",
        [&sink, at, aside, atAside] {
            *atAside = !*atAside;
            sink.motion(*atAside ? aside : at);
        },
        [&sink, at, show] {
            show();
            sink.leftButton(true, at);
        },
        [&sink, at, atAside] {
            *atAside = false;
            sink.motion(at);
            sink.leftButton(false, at);
        },
    };
    BenchCase pressRelease{prefix + "press_release", [&sink, at] { click(sink, at); }, show};
    BenchCase key{prefix + "key", [&sink, at] { sink.keyA(at); }, show};
    return {motion, pressRelease, key};
}
