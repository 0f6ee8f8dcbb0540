// The floor of bench_viewer: the same generated scene in a plain GLUT window
// with an SoSceneManager and Coin's examiner state machine (DirectExaminer),
// fed the same GLUT events through its own callbacks.

#include "CaseRunner.h"
#include "DirectExaminer.h"
#include "DirectWindow.h"
#include "Programs.h"
#include "Settle.h"
#include "ViewerCases.h"

#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>

namespace {

class DirectExaminerInput : public GlutInputSink {
public:
    void mouse(int button, int state, int x, int y) override { DirectExaminer::mouse(button, state, x, y); }
    void motion(int x, int y) override { DirectExaminer::motion(x, y); }
    void frame() override { DirectExaminer::display(); }
};

}

int main(int argc, char** argv)
{
    const RunOptions options = parseRunOptions(argc, argv, true);
    initGlutAndInventor(argc, argv);
    const ViewerScene scene = viewerScene(options.scene);
    if (scene.samples > 0) {
        // Its window is the programs' kind, of one sample a pixel.
        std::fprintf(stderr, "floor_viewer: no floor for the antialiased scene %s\n", options.scene.c_str());
        return 2;
    }
    DirectExaminer viewer("viewer", benchWindowSize, benchWindowSize, viewerWindowX, viewerWindowY);
    viewer.setScene(scene.model);
    settleWindows();
    DirectExaminerInput input;
    return runCases(options, viewerCases(scene, input));
}
