#include "ClockEngines.h"
#include "LargeStack.h"
#include "ProgramData.h"
#include "ProgramHelp.h"

#include <glutwin/GlutMaster.h>
#include <glutwin/GlutWindowInventor.h>

#include <GL/glut.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoScale.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// What --help says about this program, before what every program shares.
constexpr const char* helpText =
    "Shows an analog clock that keeps the local time. FILE is an Inventor scene\n"
    "file whose separators \"HourHand\", \"MinuteHand\" and, if there is one,\n"
    "\"SecondHand\" are the hands; without it the clock shows zantic.iv. A file\n"
    "that cannot be opened, read or used ends it with a message and status 1.\n";

constexpr const char* defaultSceneFile = "zantic.iv";

// The scene file named on the command line, or the default with a note.
// argc is the count the process received, while glutInit has already taken
// its own options out of argv: "clock -iconic" leaves argc at 2 and argv[1]
// null. Such a command line names no file, so it gets the default too.
const char* chooseSceneFile(int argc, char** argv)
{
    if (argc == 2 && argv[1] != nullptr) {
        return argv[1];
    }
    std::fprintf(stderr, "NOTE: You can specify your own geometry file.\n");
    std::fprintf(stderr, "Run: %s inputFile\n", argv[0]);
    std::fprintf(stderr, "Running with the default geometry, %s\n", defaultSceneFile);
    return defaultSceneFile;
}

[[noreturn]] void fail(const char* format, const char* sceneFile)
{
    std::fprintf(stderr, format, sceneFile);
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    answerHelp(argc, argv, "[FILE]", helpText);
    // The scene file may nest deeper than the usual stack allows Inventor to
    // read and draw.
    ensureLargeStack(argv);
    GlutMaster::init(argc, argv);

    const char* sceneFile = chooseSceneFile(argc, argv);
    // Only the default face may come from the data folder; the messages
    // still name the file as the user knows it.
    const std::string path = sceneFile == defaultSceneFile ? programDataFile(sceneFile) : sceneFile;
    SoInput input;
    if (!input.openFile(path.c_str(), FALSE)) {
        fail("Error - could not open %s.\n", sceneFile);
    }
    SoSeparator* fileRoot = SoDB::readAll(&input);
    if (fileRoot == nullptr) {
        fail("Error - could not read %s.\n", sceneFile);
    }
    if (!setupClock(fileRoot)) {
        fail("Error - cannot use %s for the clock.\n", sceneFile);
    }

    auto* root = new SoSeparator;
    root->addChild(new SoDirectionalLight);
    auto* camera = new SoOrthographicCamera;
    root->addChild(camera);
    auto* scale = new SoScale;
    root->addChild(scale);
    root->addChild(fileRoot);

    GlutWindowInventor window("Quorvel", 150, 150, 0, 0, GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    window.setSceneGraph(root);
    // Only the tick makes the window service Inventor's sensor queues, and
    // with them the engines that turn the hands.
    window.setTick(50);

    // Set once the window exists but before the main loop, so the first
    // rendering already sees them.
    camera->position.setValue(0.0f, 0.0f, 1.0f);
    camera->nearDistance = 0.0f;
    camera->farDistance = 2.0f;
    scale->scaleFactor.setValue(0.6f, 0.6f, 0.6f);

    GlutMaster::mainLoop();
    return 0;
}
