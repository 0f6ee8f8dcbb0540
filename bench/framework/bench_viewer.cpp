// The framework's cost of the viewer: GlutExaminerWindow showing a generated
// model, fed GLUT's events through the dispatcher. A navigation step is a
// motion or wheel event and the frame it causes; a frame step is one display
// of the model. Its floor is floor_viewer.

#include "CaseRunner.h"
#include "Programs.h"
#include "Settle.h"
#include "ViewerCases.h"

#include <glutwin/GlutExaminerWindow.h>
#include <glutwin/GlutMaster.h>

#include <Inventor/nodes/SoSeparator.h>

namespace {

class DispatcherGlutInput : public GlutInputSink {
public:
    void mouse(int button, int state, int x, int y) override { GlutMaster::mouseCallback(button, state, x, y); }
    void motion(int x, int y) override { GlutMaster::motionCallback(x, y); }
    void frame() override { GlutMaster::displayCallback(); }
};

}

int main(int argc, char** argv)
{
    const RunOptions options = parseRunOptions(argc, argv, true);
    GlutMaster::init(argc, argv);
    const ViewerScene scene = viewerScene(options.scene);
    // Like the programs' windows it lives until the process ends.
    auto* window = new GlutExaminerWindow("viewer", benchWindowSize, benchWindowSize, viewerWindowX, viewerWindowY,
                                          viewerDisplayMode(scene));
    window->setSceneGraph(scene.model);
    settleWindows();
    DispatcherGlutInput input;
    return runCases(options, viewerCases(scene, input));
}
