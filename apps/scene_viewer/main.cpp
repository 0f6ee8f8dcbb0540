#include "CoinLibraries.h"
#include "CoinMessageRelay.h"
#include "CommandLine.h"
#include "MemoryShortage.h"
#include "PictureOutput.h"
#include "ReadProgress.h"
#include "ReadingConfinement.h"
#include "SceneFile.h"
#include "SceneReload.h"
#include "SceneSummary.h"
#include "Supervision.h"
#include "TerminalText.h"
#include "ViewerWindow.h"
#include "WindowPlacement.h"

#include <LargeStack.h>
#include <ProgramData.h>
#include <ProgramName.h>
#include <glutwin/GlutMaster.h>
#include <glutwin/StandardOutput.h>

#include <GL/glut.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The viewer's work once a child process does it, on the thread with the
// large stack: reads the scene, then counts it, draws its pictures or shows
// it.
int showScene(const std::string& name, const std::string& typedName, const std::string& path,
              const CommandLine& command, int argc, char** argv)
{
    const bool picturesOnly = !command.picture.output.empty();
    // Inventor alone reads the file, so a file that cannot be shown is
    // reported before GLUT opens its display connection or any window.
    nameCoinsRuntimeLibraries();
    GlutMaster::initInventor();
    if (picturesOnly) {
        readImagesWithTheScene();
    }
    // Held until the process ends: Coin reports while it draws, in every
    // frame, and while it counts for the summary line.
    CoinMessageRelay coinMessages(name, typedName, stderr);
    ReadProgress progress(name, typedName, STDERR_FILENO);
    // Held until the process ends: the first frame, drawn inside GLUT's
    // main loop, may ask for the most. A shortage while the file is read
    // finds the progress line on the terminal.
    endOnMemoryShortage(progress.clearing()
                        + sceneFileMessage(name, typedName, "not enough memory to show " + typedName));
    const SceneFileRead scene = readSceneFile(path, [&progress](ReadPass pass, std::uint64_t done, std::uint64_t size) {
        progress.update(pass, done, size);
        reportProgress();
    });
    progress.clear();
    if (scene.root == nullptr) {
        std::fprintf(stderr, "%s\n", sceneFileMessage(name, typedName, scene.problem).c_str());
        return 1;
    }
    if (!scene.problem.empty()) {
        std::fprintf(stderr, "%s\n", sceneFileMessage(name, typedName, scene.problem).c_str());
    }
    if (command.info) {
        reportPhase(WorkPhase::counting);
        // Before glutInit: the line needs no display.
        StandardOutput::write(sceneSummary(typedName, scene.root) + "\n");
        scene.root->unref();
        return 0;
    }

    if (picturesOnly) {
        reportPhase(WorkPhase::writingPictures);
        // Does not return.
        writePictures(name, typedName, command.picture, scene.root, argc, argv);
    }
    reportPhase(WorkPhase::drawing);
    const WindowPlacement placement = initGlutWithPlacement(argc, argv, defaultWindowPlacement);
    ViewerWindow window(typedName, placement.width, placement.height, placement.x, placement.y,
                        GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    window.setSceneGraph(scene.root);
    // The window holds its own reference now.
    scene.root->unref();
    std::unique_ptr<SceneReload> reload;
    if (command.watch) {
        reload = std::make_unique<SceneReload>(window, coinMessages, path, typedName, name, scene.paths);
    }

    // Unlike the demonstration programs, a viewer closed on purpose has done
    // its job, so that `scene_viewer model.iv && next-step` goes on.
    GlutMaster::setLastCloseStatus(0);
    // Does not return: the process ends when the window closes.
    GlutMaster::mainLoop();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Read before GLUT takes its options out of argv, and before anything
    // needs a display: --help and a wrong command line work without one.
    const std::string name = programName(argv[0]);
    StandardOutput::checkAtExit(name);
    const CommandLine command = readCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (command.action == CommandLine::Action::help) {
        StandardOutput::write(usageText(name));
        return 0;
    }
    if (command.action == CommandLine::Action::usageError) {
        // The mistake quotes what was typed.
        std::fprintf(stderr, "%s: %s\n%s", escapedForTerminal(name).c_str(),
                     escapedForTerminal(command.mistake).c_str(), usageText(name).c_str());
        return 2;
    }

    const bool picturesOnly = !command.picture.output.empty();
    const std::string refusedMessage = picturesOnly ? refusedPictureMessage(name, command.picture) : "";
    if (!refusedMessage.empty()) {
        std::fprintf(stderr, "%s\n", refusedMessage.c_str());
        return 1;
    }

    const std::string shippedScene = "viewer_default.iv";
    const std::string typedName = command.sceneFile.empty() ? shippedScene : command.sceneFile;
    const std::string path = command.sceneFile.empty() ? programDataFile(shippedScene) : command.sceneFile;
    // From here on a child process does the work: whatever the file makes
    // Coin do ends in one line.
    runSupervised(name, typedName);
    if (command.info) {
        // Nothing past this point runs a program, reaches a network or
        // writes a file but standard output, on this thread or on the ones
        // it makes. A system without seccomp counts unconfined.
        confineToReading();
    }
    // A scene file may nest deeper than the usual stack allows Inventor to
    // read and draw.
    runWithLargeStack([&] { return showScene(name, typedName, path, command, argc, argv); });
}
