// The floor of bench_frames: the same scene drawn with SoSceneManager::render
// and glutSwapBuffers directly.

#include "CaseRunner.h"
#include "DirectWindow.h"
#include "Settle.h"

#include <GL/glut.h>

int main(int argc, char** argv)
{
    const RunOptions options = parseRunOptions(argc, argv, true);
    initGlutAndInventor(argc, argv);
    SoSceneManager& scene = openDirectProgramWindow(options.scene).scene();
    settleWindows();
    return runCases(options, {{"frames/" + options.scene, [&scene] {
                                   scene.render(TRUE, TRUE);
                                   glutSwapBuffers();
                               }}});
}
