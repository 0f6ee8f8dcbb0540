#include "CoinLibraries.h"
#include "CoinMessageRelay.h"
#include "CoinOffscreenContexts.h"
#include "CommandLine.h"
#include "MemoryShortage.h"
#include "PictureOutput.h"
#include "ReadProgress.h"
#include "ReadingConfinement.h"
#include "ReadingMemoryLimit.h"
#include "SceneFile.h"
#include "SceneReload.h"
#include "SceneSummary.h"
#include "Supervision.h"
#include "TerminalText.h"
#include "ViewerWindow.h"
#include "ViewpointChoice.h"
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
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The viewer's work once a child process does it, on the thread with the
// large stack: reads the scene, then counts it, draws its pictures or shows
// it.
int showScene(const std::string& name, const std::string& typedName, const std::string& path,
              const CommandLine& command, std::uint64_t readingMegabytes, int argc, char** argv)
{
    const bool picturesOnly = !command.picture.output.empty();
    // Inventor alone reads the file, so a file that cannot be shown is
    // reported before GLUT opens its display connection or any window.
    nameCoinsRuntimeLibraries();
    GlutMaster::initInventor();
    // Held until the process ends: Coin reports while it draws, in every
    // frame, and while it counts for the summary line.
    CoinMessageRelay coinMessages(name, typedName, stderr);
    ReadProgress progress(name, typedName, STDERR_FILENO);
    // Held until the process ends: the first frame, drawn inside GLUT's
    // main loop, may ask for the most. A shortage while the file is read
    // finds the progress line on the terminal.
    const std::string shortageLine = sceneFileMessage(name, typedName, "not enough memory to show " + typedName);
    endOnMemoryShortage(progress.clearing() + shortageLine);
    std::unique_ptr<PictureCanvas> canvas;
    std::unique_ptr<PictureSet> pictures;
    if (picturesOnly) {
        readImagesWithTheScene();
        makeCoinsOffscreenContextsWithEgl();
        // Coin's GL glue asks GLX whether the current context is direct,
        // and says that none is current: the picture's context is EGL's.
        coinMessages.leaveOut("glxglue_isdirect()");
        // Mesa writes each shader it compiles into a new file of its
        // cache, which the filter below refuses, so that every picture
        // would compile them all again; its single-file cache is opened
        // as the context is made. A choice of the user's stands.
        setenv("MESA_DISK_CACHE_SINGLE_FILE", "1", 0);
        canvas = std::make_unique<PictureCanvas>(command.picture);
        const std::string failure = canvas->failure(name, shortageLine);
        if (!failure.empty()) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            return 1;
        }
        pictures = std::make_unique<PictureSet>(command.picture.fileNames(), command.picture.force);
        const PictureSet::Failure made = pictures->makeTemporaries();
        if (!made.reason.empty()) {
            std::fprintf(stderr, "%s\n", sceneFileMessage(name, made.name, made.reason).c_str());
            return 1;
        }
        // As for --info, with what the pictures need made already: the
        // context (Mesa opens its device nodes as it makes one, and starts
        // its threads, which the filter covers too) and the files.
        confineToReading();
    }
    const SceneFileRead scene = [&] {
        const ReadingMemoryLimit limit(
            readingMegabytes,
            progress.clearing()
                + sceneFileMessage(name, typedName, "cannot be shown: " + readingNeedsMore(readingMegabytes)));
        return readSceneFile(path, [&progress](ReadPass pass, std::uint64_t done, std::uint64_t size) {
            progress.update(pass, done, size);
            reportProgress();
        });
    }();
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

    ViewOptions view = command.view;
    if (!view.viewpoint.empty()) {
        const ViewpointChoice chosen = chooseViewpoint(ExaminerScene::viewpointLabels(scene.root), view.viewpoint);
        if (chosen.index < 0) {
            std::fprintf(stderr, "%s\n", sceneFileMessage(name, typedName, chosen.problem).c_str());
            scene.root->unref();
            return 1;
        }
        view.first.viewpoint = chosen.index;
    }
    if (picturesOnly) {
        reportPhase(WorkPhase::writingPictures);
        return writePictures(name, typedName, command.picture, view, scene.root, *canvas, *pictures);
    }
    reportPhase(WorkPhase::drawing);
    const WindowPlacement placement = initGlutWithPlacement(argc, argv, defaultWindowPlacement);
    ViewerWindow window(name, typedName, placement.width, placement.height, placement.x, placement.y,
                        GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    window.setFirstView(view.first);
    window.setGrid(view.grid);
    window.setAxes(view.axes);
    window.setSceneGraph(scene.root);
    // The window holds its own reference now.
    scene.root->unref();
    std::unique_ptr<SceneReload> reload;
    if (command.watch) {
        reload = std::make_unique<SceneReload>(window, coinMessages, path, typedName, name, scene.paths,
                                               readingMegabytes);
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

    const std::uint64_t readingMegabytes = readingMegabytesFrom(std::getenv(readingMegabytesVariable));
    if (readingMegabytes == 0) {
        std::fprintf(stderr, "%s: %s takes a whole number of megabytes from 1 to %llu, not \"%s\"\n",
                     escapedForTerminal(name).c_str(), readingMegabytesVariable,
                     static_cast<unsigned long long>(mostReadingMegabytes),
                     escapedForTerminal(std::getenv(readingMegabytesVariable)).c_str());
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
    // A crash leaves the temporaries of the pictures, made before the read.
    std::function<void(pid_t)> leftBehind;
    if (picturesOnly) {
        leftBehind = [names = command.picture.fileNames()](pid_t child) {
            PictureSet::removeTemporariesOf(child, names);
        };
    }
    runSupervised(name, typedName, leftBehind);
    if (command.info) {
        // Nothing past this point runs a program, reaches a network or
        // writes a file but standard output, on this thread or on the ones
        // it makes. A system without seccomp counts unconfined.
        confineToReading();
    }
    // A scene file may nest deeper than the usual stack allows Inventor to
    // read and draw.
    runWithLargeStack([&] { return showScene(name, typedName, path, command, readingMegabytes, argc, argv); });
}
