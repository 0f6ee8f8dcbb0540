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
#include "SceneNames.h"
#include "SceneReload.h"
#include "SceneSummary.h"
#include "Supervision.h"
#include "TerminalText.h"
#include "ViewedFiles.h"
#include "ViewerWindow.h"
#include "ViewpointChoice.h"
#include "WindowPlacement.h"
#include "WindowSamples.h"

#include <LargeStack.h>
#include <ProgramData.h>
#include <ProgramName.h>
#include <glutwin/GlutMaster.h>
#include <glutwin/StandardOutput.h>

#include <GL/glut.h>
#include <Inventor/SbColor.h>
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

// What a shortage while the files are read or shown says: "not enough
// memory to show a.iv".
std::string shortageLineFor(const std::string& programName, const std::string& typedName)
{
    return sceneFileMessage(programName, typedName, "not enough memory to show " + typedName);
}

// Reads one of the scene files with its progress line, while `limit` (over
// the whole read of all of them) is in force: a shortage names this file.
SceneFileRead readViewedFile(const std::string& name, const std::string& typedName, const std::string& path,
                             const ReadingMemoryLimit& limit, std::uint64_t readingMegabytes)
{
    ReadProgress progress(name, typedName, STDERR_FILENO);
    // A shortage while the file is read finds the progress line on the
    // terminal.
    exchangeShortageLine(
        progress.clearing()
        + (limit.lowered() ? sceneFileMessage(name, typedName, "cannot be shown: " + readingNeedsMore(readingMegabytes))
                           : shortageLineFor(name, typedName)));
    const SceneFileRead scene = readSceneFile(path, [&progress](ReadPass pass, std::uint64_t done, std::uint64_t size) {
        progress.update(pass, done, size);
        reportProgress();
    });
    progress.clear();
    return scene;
}

// The viewer's work once a child process does it, on the thread with the
// large stack: reads the scene files one after the other, then counts each,
// draws their pictures or shows them together. A file that cannot be read
// says why in its line and the others are shown without it: one bad file
// among many should not hide the rest, and the exit status (1) still tells
// a script that one failed.
int showScene(const std::string& name, const std::vector<std::string>& typedNames,
              const std::vector<std::string>& paths, const CommandLine& command, std::uint64_t readingMegabytes,
              int argc, char** argv)
{
    const bool picturesOnly = !command.picture.output.empty();
    const std::string together = namesTogether(typedNames);
    // Inventor alone reads the files, so a file that cannot be shown is
    // reported before GLUT opens its display connection or any window.
    nameCoinsRuntimeLibraries();
    // Coin copies a shape's vertices into vertex arrays and buffer objects
    // to draw it again fast, which one picture never does: a million
    // triangles drew in 0.40 s instead of 0.51 s, in 274 MB instead of 359.
    // A turntable draws each step again, faster so. Coin reads the two as it
    // starts.
    if (picturesOnly && command.picture.turntableSteps == 0) {
        setenv("COIN_VERTEX_ARRAYS", "0", 0);
        setenv("COIN_VBO", "0", 0);
    }
    GlutMaster::initInventor();
    // Held until the process ends: Coin reports while it draws, in every
    // frame, and while it counts for the summary line.
    CoinMessageRelay coinMessages(name, together, stderr);
    // Held until the process ends: the first frame, drawn inside GLUT's
    // main loop, may ask for the most.
    const std::string shortageLine = shortageLineFor(name, together);
    endOnMemoryShortage(shortageLine);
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
    int status = 0;
    ViewedFiles files(typedNames);
    std::vector<std::vector<std::string>> watchedPaths(typedNames.size());
    std::vector<SoSeparator*> roots(typedNames.size(), nullptr);
    {
        // One limit for the read of all the files: the view holds every one
        // of them at once, and ten files may not take ten times the memory
        // that guards the machine against one. Its line is each file's own.
        const ReadingMemoryLimit limit(readingMegabytes, shortageLine);
        for (std::size_t i = 0; i < typedNames.size(); ++i) {
            reportFile(i);
            const SceneFileRead scene = readViewedFile(name, typedNames[i], paths[i], limit, readingMegabytes);
            watchedPaths[i] = scene.paths;
            if (!scene.problem.empty()) {
                std::fprintf(stderr, "%s\n", sceneFileMessage(name, typedNames[i], scene.problem).c_str());
            }
            roots[i] = scene.root;
            if (scene.root == nullptr) {
                status = 1;
            }
        }
    }
    std::size_t read = 0;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i] == nullptr) {
            continue;
        }
        ++read;
        if (command.info) {
            reportPhase(WorkPhase::counting);
            reportFile(i);
            // Before glutInit: the line needs no display.
            StandardOutput::write(sceneSummary(typedNames[i], roots[i]) + "\n");
            roots[i]->unref();
        } else {
            files.place(i, roots[i]);
        }
    }
    exchangeShortageLine(shortageLine);
    if (command.info || read == 0) {
        return status;
    }

    // The files' names as the window's title and the lines that speak of
    // the view give them.
    std::vector<std::string> baseNames;
    for (const std::string& typedName : typedNames) {
        baseNames.push_back(std::filesystem::path(typedName).filename().string());
    }
    const std::string shownName = typedNames.size() == 1 ? typedNames.front() : namesTogether(baseNames);
    ViewOptions view = command.view;
    if (!view.viewpoint.empty()) {
        const ViewpointChoice chosen = chooseViewpoint(ExaminerScene::viewpointLabels(files.root()), view.viewpoint);
        if (chosen.index < 0) {
            std::fprintf(stderr, "%s\n", sceneFileMessage(name, shownName, chosen.problem).c_str());
            return 1;
        }
        view.first.viewpoint = chosen.index;
    }
    if (picturesOnly) {
        reportPhase(WorkPhase::writingPictures);
        // writePictures takes a reference of its own over.
        files.root()->ref();
        const int written = writePictures(name, shownName, command.picture, view, command.background, files.root(),
                                          *canvas, *pictures);
        return written != 0 ? written : status;
    }
    reportPhase(WorkPhase::drawing);
    const WindowPlacement placement = initGlutWithPlacement(argc, argv, defaultWindowPlacement);
    // A window without antialiasing has the samples too, unused, so that
    // the menu can turn it on: multisampling off costs a few per cent of a
    // frame.
    ViewerWindow window(
        name, namesTogether(baseNames), [&files] { return files.summaryLines(); }, placement.width, placement.height,
        placement.x, placement.y,
        multisampledDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL,
                                command.windowSamples > 0 ? command.windowSamples : samplesOfAnAntialiasedWindow));
    window.setAntialiasing(command.windowSamples > 0);
    const BackgroundColour background = command.background.value_or(BackgroundColour::byDefault());
    window.setBackground(SbColor(background.red, background.green, background.blue), command.background.has_value());
    window.setFirstView(view.first);
    window.setGrid(view.grid);
    window.setAxes(view.axes);
    window.setSceneGraph(files.root());
    std::vector<std::unique_ptr<SceneReload>> reloads;
    if (command.watch) {
        for (std::size_t i = 0; i < typedNames.size(); ++i) {
            reloads.push_back(std::make_unique<SceneReload>(window, files, i, coinMessages, paths[i], name,
                                                            watchedPaths[i], readingMegabytes));
        }
    }

    // Unlike the demonstration programs, a viewer closed on purpose has done
    // its job, so that `scene_viewer model.iv && next-step` goes on; unless
    // a file could not be shown.
    GlutMaster::setLastCloseStatus(status);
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
    const std::vector<std::string> typedNames = command.sceneFiles.empty() ? std::vector<std::string>{shippedScene}
                                                                           : command.sceneFiles;
    const std::vector<std::string> paths = command.sceneFiles.empty()
        ? std::vector<std::string>{programDataFile(shippedScene)}
        : command.sceneFiles;
    // From here on a child process does the work: whatever the file makes
    // Coin do ends in one line.
    // A crash leaves the temporaries of the pictures, made before the read.
    std::function<void(pid_t)> leftBehind;
    if (picturesOnly) {
        leftBehind = [names = command.picture.fileNames()](pid_t child) {
            PictureSet::removeTemporariesOf(child, names);
        };
    }
    runSupervised(name, typedNames, leftBehind);
    if (command.info) {
        // Nothing past this point runs a program, reaches a network or
        // writes a file but standard output, on this thread or on the ones
        // it makes. A system without seccomp counts unconfined.
        confineToReading();
    }
    // A scene file may nest deeper than the usual stack allows Inventor to
    // read and draw.
    runWithLargeStack([&] { return showScene(name, typedNames, paths, command, readingMegabytes, argc, argv); });
}
