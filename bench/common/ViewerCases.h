#ifndef BENCH_COMMON_VIEWERCASES_H
#define BENCH_COMMON_VIEWERCASES_H

#include "BenchCase.h"

#include <string>
#include <vector>

class SoSeparator;

// Where the viewer benchmarks send their input, as GLUT hands it over (GLUT's
// button numbers, window coordinates from the top left), and how they have a
// frame drawn: the framework's dispatcher, or the floor's own callbacks.
class GlutInputSink {
public:
    virtual void mouse(int button, int state, int x, int y) = 0;
    virtual void motion(int x, int y) = 0;
    virtual void frame() = 0;

protected:
    ~GlutInputSink() = default;
};

// The viewer's window in the benchmarks: square, of the benchmarks' size.
constexpr int viewerWindowX = 10;
constexpr int viewerWindowY = 10;

// What --scene=NAME asks for: "navigation", the navigation cases on the
// smallest generated model; a model size from gridModelSizes, one frame of
// that model; "assembly", one frame of the generated assembly
// (AssemblyModel.h), or "assembly_antialiased", the same in a window of 4
// samples a pixel. Ends the process with a message for any other name.
struct ViewerScene {
    SoSeparator* model;
    // A navigation step is a motion or wheel event and the frame it causes.
    bool navigation;
    int triangles;
    // The frame case's name after viewer/frames/.
    std::string name;
    // Samples a pixel of the window; 0 for none.
    int samples = 0;
};
ViewerScene viewerScene(const std::string& name);

// The display mode of the scene's window: programDisplayMode, multisampled
// (GLUT_MULTISAMPLE, with GLUT's sample option set) for a scene with samples.
unsigned int viewerDisplayMode(const ViewerScene& scene);

// viewer/navigation/rotate (a left drag under way, back and forth),
// viewer/navigation/pan (a middle drag likewise) and viewer/navigation/zoom
// (a notch of the wheel, in and out), each step followed by a frame; or
// viewer/frames/TRIANGLES, one frame of the model. The sink must outlive the
// cases.
std::vector<BenchCase> viewerCases(const ViewerScene& scene, GlutInputSink& sink);

#endif
