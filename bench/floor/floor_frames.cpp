// The floor of bench_frames: the same scene drawn with SoSceneManager::render
// and glutSwapBuffers directly.

#include "CaseRunner.h"
#include "DirectWindow.h"
#include "Programs.h"
#include "Settle.h"

#include <GL/glut.h>

int main(int argc, char** argv)
{
    const RunOptions options = parseRunOptions(argc, argv, true);
    initGlutAndInventor(argc, argv);
    const ProgramEntry& program = programEntry(options.scene);
    DirectWindow window(program.title, benchWindowSize, benchWindowSize, 10, 10);
    program.showScene(window.scene());
    settleWindows();
    SoSceneManager& scene = window.scene();
    return runCases(options, {{"frames/" + options.scene, [&scene] {
                                   scene.render(TRUE, TRUE);
                                   glutSwapBuffers();
                               }}});
}
