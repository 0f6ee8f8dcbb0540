// What the viewer says about a file: --info without any display, the i key
// in a real window; the menu's "Save PNG image"; and a standard output that
// cannot take what the viewer says.

#include "HostileScenes.h"
#include "ViewerRun.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string viewerName = std::filesystem::path(SCENE_VIEWER_PROGRAM).filename().string();

// Away from the model; a menu opened here lies inside the window.
constexpr e2e::Point menuCorner{560, 30};

// The viewer with `arguments` in `folder`, with no DISPLAY at all: a
// program that tried to reach an X server would fail or complain.
e2e::ProgramOptions withoutDisplay(const std::vector<std::string>& arguments, const std::string& folder)
{
    e2e::ProgramOptions options;
    options.arguments = arguments;
    options.workingDirectory = folder;
    options.unsetEnvironment = {"DISPLAY"};
    return options;
}

struct GoodFileCase : e2e::NamedRow {
    std::string contents;
    std::string line;
};

const GoodFileCase goodFileCases[] = {
    {"cube", "#Inventor V2.1 ascii\n\nSeparator { Cube { } }\n",
     "scene.iv: 2 nodes, 12 triangles, 0 lines, 0 points; size 2 x 2 x 2, centre (0, 0, 0); 0 cameras, 0 viewpoints; "
     "0 textures\n"},
    // Coin would tessellate it in a GL context over an X display of its own.
    // Its box is that of its control points.
    {"nurbs_curve",
     "#Inventor V2.1 ascii\n\nSeparator { Coordinate3 { point [ 0 0 0, 1 2 0, 3 2 0, 4 0 0 ] }\n"
     "    NurbsCurve { numControlPoints 4 knotVector [ 0 0 0 0 1 1 1 1 ] } }\n",
     "scene.iv: 3 nodes, 0 triangles, 0 lines, 0 points; size 4 x 2 x 0, centre (2, 1, 0); 0 cameras, "
     "0 viewpoints; 0 textures; 1 NURBS shape, not tessellated, so outside the triangles and lines\n"},
};

class SceneViewerInfoGoodFile : public testing::TestWithParam<GoodFileCase> {};

TEST_P(SceneViewerInfoGoodFile, PrintsTheLineWithoutAnyDisplayAndEndsWithStatus0)
{
    const GoodFileCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", row.contents);
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, withoutDisplay({"--info", "scene.iv"}, folder.path()));
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(10000)));
    EXPECT_EQ(viewer.exitStatus(), 0) << viewer.describeEnd();
    EXPECT_EQ(viewer.standardOutput(), row.line);
    EXPECT_EQ(viewer.standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerInfoGoodFile, testing::ValuesIn(goodFileCases), e2e::RowName());

// The "Seccomp:" field of a status file of /proc: 2 under a filter, 0
// without.
std::string seccompMode(const std::string& statusFile)
{
    std::ifstream status(statusFile);
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Seccomp:", 0) == 0) {
            return line.substr(line.find_first_not_of(" \t", 8));
        }
    }
    return "";
}

std::string seccompMode(pid_t pid)
{
    return seccompMode("/proc/" + std::to_string(pid) + "/status");
}

// Each thread's mode, once: a filter loaded after threads started (Mesa's
// for a picture) must reach them too.
std::set<std::string> threadsSeccompModes(pid_t pid)
{
    std::set<std::string> modes;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        const std::string mode = seccompMode(task.path().string() + "/status");
        // A thread that ended meanwhile has no status.
        if (!mode.empty()) {
            modes.insert(mode);
        }
    }
    return modes;
}

struct ConfinedRunCase : e2e::NamedRow {
    std::vector<std::string> options;
};

const ConfinedRunCase confinedRunCases[] = {
    {"info", {"--info"}},
    {"picture", {"--output", "shot.png"}},
    {"turntable", {"--output", "spin", "--turntable", "3", "--size", "64x48"}},
};

class SceneViewerConfinedRun : public testing::TestWithParam<ConfinedRunCase> {};

// The process that reads for --info, and for pictures, does so under the
// system call filter (ReadingConfinement.h), from before it opens the file,
// in every one of its threads.
TEST_P(SceneViewerConfinedRun, ReadsUnderTheSystemCallFilter)
{
    e2e::TemporaryDirectory folder;
    // Read for a second or more, and within the points a frame may draw.
    writeGzippedPoints(folder.file("points.iv.gz"), 8000000);
    std::vector<std::string> arguments = GetParam().options;
    arguments.push_back("points.iv.gz");
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, withoutDisplay(arguments, folder.path()));
    const pid_t working = workingChildReading(viewer, folder.file("points.iv.gz"));
    ASSERT_NE(working, -1) << viewer.describeEnd();
    EXPECT_EQ(seccompMode(working), "2");
    EXPECT_EQ(threadsSeccompModes(working), std::set<std::string>{"2"});
    // The watching parent reads nothing.
    EXPECT_EQ(seccompMode(viewer.pid()), "0");
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(60000)));
    EXPECT_EQ(viewer.exitStatus(), 0) << viewer.describeEnd();
    EXPECT_EQ(viewer.standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerConfinedRun, testing::ValuesIn(confinedRunCases), e2e::RowName());

struct BadFileCase : e2e::NamedRow {
    // Empty: no file of that name.
    std::string contents;
    std::string line;
};

const BadFileCase badFileCases[] = {
    {"missing", "", "scene.iv: no such file"},
    {"not_a_scene", "no scene at all\n", "scene.iv: is not an Inventor or VRML file"},
};

class SceneViewerInfoBadFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(SceneViewerInfoBadFile, SaysWhyOnStandardErrorAloneWithStatus1)
{
    const BadFileCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    if (!row.contents.empty()) {
        folder.write("scene.iv", row.contents);
    }
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, withoutDisplay({"scene.iv", "--info"}, folder.path()));
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(10000)));
    EXPECT_EQ(viewer.exitStatus(), 1) << viewer.describeEnd();
    EXPECT_EQ(viewer.standardError(), viewerName + ": " + row.line + "\n");
    EXPECT_EQ(viewer.standardOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerInfoBadFile, testing::ValuesIn(badFileCases), e2e::RowName());

TEST(SceneViewerInfo, TheIKeyPrintsTheLineOfInfo)
{
    const std::string scene = viewerTestScene("faces.iv");
    e2e::Program info(SCENE_VIEWER_PROGRAM, withoutDisplay({"--info", scene}, ""));
    ASSERT_TRUE(info.waitForExit(e2e::Milliseconds(10000)));
    const std::string line = info.standardOutput();
    ASSERT_NE(line.find(" triangles, "), std::string::npos) << line;

    ViewerRun run({scene}, "faces.iv");
    EXPECT_EQ(run.program.standardOutput(), "");
    run.input.moveTo({run.window.geometry().width / 2, run.window.geometry().height / 2});
    run.input.key("i");
    EXPECT_TRUE(run.program.waitForOutput(line, e2e::Milliseconds(10000))) << run.program.standardOutput();
    run.input.key("i");
    EXPECT_TRUE(run.program.waitForOutput(line + line, e2e::Milliseconds(10000))) << run.program.standardOutput();
    EXPECT_EQ(run.program.standardOutput(), line + line);
    run.quitCleanly();
}

TEST(SceneViewerSavePng, WritesTheWindowsPictureIntoNumberedFilesAndPassesTakenNames)
{
    const std::string usersBytes = "the user's own picture";
    ViewerRun run({viewerTestScene("faces.iv")}, "faces.iv",
                  [&](e2e::TemporaryDirectory& folder) { folder.write("00000002.png", usersBytes); });
    const std::vector<std::string> saved = {"00000000.png", "00000001.png", "00000003.png"};
    std::string said;
    for (const std::string& name : saved) {
        run.chooseMenuEntry(menuCorner, savePngEntry);
        said += "Saved colour image " + name + "\n";
        ASSERT_TRUE(run.program.waitForOutput(said, e2e::Milliseconds(10000))) << run.program.standardOutput();
    }
    EXPECT_EQ(run.program.standardOutput(), said);
    EXPECT_EQ(e2e::readFile(run.directory.file("00000002.png")), usersBytes);

    // The file is the frame read back from the viewer's buffer, the picture
    // the same frame as X shows it; on a 24-bit visual they agree exactly,
    // and 2 levels allow a visual of another precision, while a flipped or
    // stale picture differs by far more over the faces.
    const e2e::Image shown = run.still("shown");
    for (const std::string& name : saved) {
        const e2e::Image file = e2e::Image::readPng(run.directory.file(name));
        EXPECT_EQ(e2e::countDifferentPixels(file, shown, 2), 0) << name << ": " << e2e::saveArtifact(file, name) << "\n"
                                                                << e2e::saveArtifact(shown, "shown");
    }
    run.quitCleanly();
}

// Whatever the viewer could not write on standard output ends it with
// status 1 and one line that says so.
struct LostOutputCase : e2e::NamedRow {
    std::vector<std::string> arguments;
    // Empty for standard output closed.
    std::string device;
    std::string reason;
};

const LostOutputCase lostOutputCases[] = {
    {"info_to_a_full_disk", {"--info", "faces.iv"}, "/dev/full", "No space left on device"},
    {"info_closed", {"--info", "faces.iv"}, "", "Bad file descriptor"},
    {"help_to_a_full_disk", {"--help"}, "/dev/full", "No space left on device"},
    {"help_closed", {"--help"}, "", "Bad file descriptor"},
};

std::string lostOutputLine(const std::string& reason)
{
    return viewerName + ": cannot write to standard output: " + reason + "\n";
}

class SceneViewerLostOutput : public testing::TestWithParam<LostOutputCase> {};

TEST_P(SceneViewerLostOutput, EndsWithStatus1AndOneLine)
{
    const LostOutputCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    folder.copy(viewerTestScene("faces.iv"), "faces.iv");
    e2e::ProgramOptions options = withoutDisplay(row.arguments, folder.path());
    options.standardOutputDevice = row.device;
    options.standardOutputClosed = row.device.empty();
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, options);
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(10000)));
    EXPECT_EQ(viewer.exitStatus(), 1) << viewer.describeEnd();
    EXPECT_EQ(viewer.standardError(), lostOutputLine(row.reason));
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerLostOutput, testing::ValuesIn(lostOutputCases), e2e::RowName());

// The window goes on after a line that is lost; the viewer ends with status
// 1 when it closes, whether the line was the i key's or a save's.
TEST(SceneViewerLostOutput, OfTheWindowEndsItWithStatus1AsItCloses)
{
    ViewerRun info({viewerTestScene("faces.iv")}, "faces.iv", {}, "/dev/full");
    info.input.moveTo({info.window.geometry().width / 2, info.window.geometry().height / 2});
    // Keys are read in order: the line is written before the window closes.
    info.input.key("i");
    info.quit();
    ASSERT_TRUE(info.program.waitForExit(e2e::Milliseconds(10000)));
    EXPECT_EQ(info.program.exitStatus(), 1) << info.program.describeEnd();
    EXPECT_EQ(info.program.standardError(), lostOutputLine("No space left on device"));

    ViewerRun save({viewerTestScene("faces.iv")}, "faces.iv", {}, "/dev/full");
    save.chooseMenuEntry(menuCorner, savePngEntry);
    ASSERT_TRUE(
        e2e::waitUntil([&] { return e2e::fileExists(save.directory.file("00000000.png")); }, e2e::Milliseconds(10000)));
    save.quit();
    ASSERT_TRUE(save.program.waitForExit(e2e::Milliseconds(10000)));
    EXPECT_EQ(save.program.exitStatus(), 1) << save.program.describeEnd();
    EXPECT_EQ(save.program.standardError(), lostOutputLine("No space left on device"));
}

}
