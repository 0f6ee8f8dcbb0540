#include "ViewerCases.h"

#include "AssemblyModel.h"
#include "GridModel.h"
#include "Programs.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int centre = benchWindowSize / 2;
// Far enough for every step to turn or move the camera visibly.
constexpr int stride = 12;
// freeglut's buttons for the wheel turned up and down.
constexpr int wheelUp = 3;
constexpr int wheelDown = 4;

// A drag with the button held: begin presses it at the centre, each step
// moves the pointer to the other side of the centre and draws, end lets go
// and clicks once more, which stops the spin that a release while moving
// starts.
BenchCase dragCase(const std::string& name, int button, GlutInputSink& sink)
{
    auto side = std::make_shared<int>(1);
    return {name,
            [&sink, side] {
                *side = -*side;
                sink.motion(centre + *side * stride, centre + *side * stride / 2);
                sink.frame();
            },
            [&sink, button] {
                sink.mouse(button, GLUT_DOWN, centre, centre);
                sink.frame();
            },
            [&sink, button, side] {
                const int x = centre + *side * stride;
                const int y = centre + *side * stride / 2;
                sink.mouse(button, GLUT_UP, x, y);
                sink.mouse(button, GLUT_DOWN, x, y);
                sink.mouse(button, GLUT_UP, x, y);
                sink.frame();
            }};
}

BenchCase wheelCase(GlutInputSink& sink)
{
    auto up = std::make_shared<bool>(false);
    return {"viewer/navigation/zoom", [&sink, up] {
                *up = !*up;
                const int button = *up ? wheelUp : wheelDown;
                sink.mouse(button, GLUT_DOWN, centre, centre);
                sink.mouse(button, GLUT_UP, centre, centre);
                sink.frame();
            }};
}

}

ViewerScene viewerScene(const std::string& name)
{
    if (name == "navigation") {
        return {makeGridModel(gridModelSizes[0]), true, gridModelSizes[0], name};
    }
    for (const int triangles : gridModelSizes) {
        if (name == std::to_string(triangles)) {
            return {makeGridModel(triangles), false, triangles, name};
        }
    }
    if (name == "assembly" || name == "assembly_antialiased") {
        return {makeAssemblyModel(), false, assemblyModelTriangles, name, name == "assembly" ? 0 : 4};
    }
    std::fprintf(stderr, "bench: no viewer scene is called %s\n", name.c_str());
    std::exit(2);
}

unsigned int viewerDisplayMode(const ViewerScene& scene)
{
    if (scene.samples == 0) {
        return programDisplayMode;
    }
    glutSetOption(GLUT_MULTISAMPLE, scene.samples);
    return programDisplayMode | GLUT_MULTISAMPLE;
}

std::vector<BenchCase> viewerCases(const ViewerScene& scene, GlutInputSink& sink)
{
    if (!scene.navigation) {
        return {{"viewer/frames/" + scene.name, [&sink] { sink.frame(); }}};
    }
    return {dragCase("viewer/navigation/rotate", GLUT_LEFT_BUTTON, sink),
            dragCase("viewer/navigation/pan", GLUT_MIDDLE_BUTTON, sink), wheelCase(sink)};
}
