// Several scene files in one view: shown together in the window (real X
// input, screenshots) and in a picture, counted a line each, one that cannot
// be read said and left out, each followed by --watch on its own, and a
// crash while one of them is read named after that one.

#include "HostileScenes.h"
#include "ViewerRun.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string viewerName = std::filesystem::path(SCENE_VIEWER_PROGRAM).filename().string();

// 60: llvmpipe blends the edges; the lit faces are far clearer than that.
constexpr int colourMargin = 60;
constexpr int redChannel = 0;
constexpr int greenChannel = 1;
constexpr int blueChannel = 2;

// A red cube on the left, with a camera of its own that looks away from
// everything: drawn through it, nothing of any file would show.
std::string redCubeWithItsCamera()
{
    return "#Inventor V2.1 ascii\nSeparator { PerspectiveCamera { position 0 0 -40 orientation 0 1 0 0 }\n"
           "  Transform { translation -4 0 0 } Material { diffuseColor 1 0 0 } Cube { } }\n";
}

// A green VRML sphere on the right.
std::string greenSphere()
{
    return "#VRML V2.0 utf8\nTransform { translation 4 0 0 children Shape {\n"
           "  appearance Appearance { material Material { diffuseColor 0 1 0 } } geometry Sphere { } } }\n";
}

// A blue cone above the middle, as an Inventor file.
std::string blueCone()
{
    return "#Inventor V2.1 ascii\nSeparator { Transform { translation 0 4 0 } Material { diffuseColor 0 0 1 }\n"
           "  Cone { } }\n";
}

// The three files of the view: the cone compressed with gzip.
void writeThreeFiles(e2e::TemporaryDirectory& folder)
{
    folder.write("a.iv", redCubeWithItsCamera());
    folder.write("b.wrl", greenSphere());
    writeGzipped(folder.file("c.iv.gz"), blueCone(), "", 0, "");
}

const std::vector<std::string> threeFiles = {"a.iv", "b.wrl", "c.iv.gz"};

// The window's title for `files` of the working folder.
std::string namesOf(const std::vector<std::string>& files)
{
    std::string names = files.front();
    for (std::size_t i = 1; i < files.size(); ++i) {
        names += ", " + files[i];
    }
    return names;
}

// The largest blob of the colour whose `channel` stands out, or none.
std::vector<e2e::Blob> modelOf(const e2e::Image& picture, int channel)
{
    return e2e::findBlobs(picture, e2e::dominant(channel, colourMargin));
}

constexpr int modelPixels = 500;

bool shows(const e2e::Image& picture, int channel)
{
    const std::vector<e2e::Blob> blobs = modelOf(picture, channel);
    return !blobs.empty() && blobs.front().pixelCount > modelPixels;
}

// The cube left of the sphere, the cone above both, all in the picture.
bool showsTheThreeInPlace(const e2e::Image& picture)
{
    if (!shows(picture, redChannel) || !shows(picture, greenChannel) || !shows(picture, blueChannel)) {
        return false;
    }
    const e2e::Point cube = modelOf(picture, redChannel).front().centroid();
    const e2e::Point sphere = modelOf(picture, greenChannel).front().centroid();
    const e2e::Point cone = modelOf(picture, blueChannel).front().centroid();
    return cube.x < cone.x && cone.x < sphere.x && cone.y < cube.y && cone.y < sphere.y;
}

// The viewer with `arguments` in `folder`, with no DISPLAY at all.
e2e::ProgramOptions withoutDisplay(const std::vector<std::string>& arguments, const e2e::TemporaryDirectory& folder)
{
    e2e::ProgramOptions options = e2e::optionsIn(folder, arguments);
    options.unsetEnvironment = {"DISPLAY"};
    return options;
}

std::vector<std::string> with(std::vector<std::string> options, const std::vector<std::string>& files)
{
    options.insert(options.end(), files.begin(), files.end());
    return options;
}

// The --info lines of `files`, each checked to start with its file's name.
std::string infoLines(const e2e::TemporaryDirectory& folder, const std::vector<std::string>& files)
{
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, withoutDisplay(with({"--info"}, files), folder));
    EXPECT_TRUE(viewer.waitForExit(e2e::Milliseconds(20000)));
    EXPECT_EQ(viewer.exitStatus(), 0) << viewer.describeEnd();
    EXPECT_EQ(viewer.standardError(), "");
    const std::vector<std::string> lines = viewer.outputLines();
    EXPECT_EQ(lines.size(), files.size()) << viewer.standardOutput();
    for (std::size_t i = 0; i < lines.size() && i < files.size(); ++i) {
        EXPECT_EQ(lines[i].rfind(files[i] + ": ", 0), 0u) << lines[i];
    }
    return viewer.standardOutput();
}

TEST(SceneViewerSeveralFiles, InfoPrintsALineForEachInTheirOrderCountingTheCamerasLeftOutOfTheView)
{
    e2e::TemporaryDirectory folder;
    writeThreeFiles(folder);
    const std::string lines = infoLines(folder, threeFiles);
    EXPECT_NE(lines.find("a.iv: 5 nodes, 12 triangles, 0 lines, 0 points; size 2 x 2 x 2, centre (-4, 0, 0); "
                         "1 camera, 0 viewpoints"),
              std::string::npos)
        << lines;
    // The same files in another order.
    infoLines(folder, {"c.iv.gz", "a.iv", "b.wrl"});
}

TEST(SceneViewerSeveralFiles, WindowShowsThemTogetherTitledWithTheirNamesAndTheKeyIPrintsTheirLines)
{
    ViewerRun run(threeFiles, "a.iv, b.wrl, c.iv.gz", writeThreeFiles);
    const e2e::Image shown = run.still("three");
    EXPECT_TRUE(showsTheThreeInPlace(shown)) << e2e::saveArtifact(shown, "three");
    const std::string lines = infoLines(run.directory, threeFiles);

    run.input.moveTo({20, 20});
    run.input.key("i");
    EXPECT_TRUE(run.program.waitForOutput(lines, e2e::Milliseconds(10000))) << run.program.standardOutput();
    run.quitCleanly();
}

TEST(SceneViewerSeveralFiles, PictureShowsThemTogetherAsTheWindowDoes)
{
    e2e::TemporaryDirectory folder;
    writeThreeFiles(folder);
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, withoutDisplay(with({"--output", "shot.png"}, threeFiles), folder));
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(30000)));
    EXPECT_EQ(viewer.exitStatus(), 0) << viewer.describeEnd();
    EXPECT_EQ(viewer.standardError(), "");
    const e2e::Image picture = e2e::Image::readPng(folder.file("shot.png"));
    EXPECT_TRUE(showsTheThreeInPlace(picture)) << e2e::saveArtifact(picture, "three-picture");
}

// A file that cannot be read, between two good ones, in each way of showing
// them: its line on standard error, the others shown, status 1 at the end.
enum class Showing { info, picture, window };

struct OneUnreadableCase : e2e::NamedRow {
    Showing showing;
};

const OneUnreadableCase oneUnreadableCases[] = {
    {{"info"}, Showing::info},
    {{"picture"}, Showing::picture},
    {{"window"}, Showing::window},
};

class SceneViewerSeveralFilesOneUnreadable : public testing::TestWithParam<OneUnreadableCase> {};

TEST_P(SceneViewerSeveralFilesOneUnreadable, SaysItsLineShowsTheOthersAndEndsWithStatus1)
{
    const Showing showing = GetParam().showing;
    const std::string said = viewerName + ": b.wrl: no such file\n";
    const auto writeTwo = [](e2e::TemporaryDirectory& folder) {
        writeThreeFiles(folder);
        std::filesystem::remove(folder.file("b.wrl"));
    };
    if (showing == Showing::window) {
        ViewerRun run(threeFiles, "a.iv, b.wrl, c.iv.gz", writeTwo);
        const e2e::Image shown = run.still("two-of-three");
        EXPECT_TRUE(shows(shown, redChannel) && shows(shown, blueChannel) && !shows(shown, greenChannel))
            << e2e::saveArtifact(shown, "two-of-three");
        EXPECT_EQ(run.program.standardError(), said);
        run.quit();
        ASSERT_TRUE(run.program.waitForExit(e2e::Milliseconds(10000)));
        EXPECT_EQ(run.program.exitStatus(), 1) << run.program.describeEnd();
        EXPECT_EQ(run.program.standardError(), said);
        return;
    }
    e2e::TemporaryDirectory folder;
    writeTwo(folder);
    const std::vector<std::string> options = showing == Showing::info ? std::vector<std::string>{"--info"}
                                                                      : std::vector<std::string>{"--output", "s.png"};
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, withoutDisplay(with(options, threeFiles), folder));
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(30000)));
    EXPECT_EQ(viewer.exitStatus(), 1) << viewer.describeEnd();
    EXPECT_EQ(viewer.standardError(), said);
    if (showing == Showing::info) {
        const std::vector<std::string> lines = viewer.outputLines();
        ASSERT_EQ(lines.size(), 2u) << viewer.standardOutput();
        EXPECT_EQ(lines[0].rfind("a.iv: ", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1].rfind("c.iv.gz: ", 0), 0u) << lines[1];
    } else {
        const e2e::Image picture = e2e::Image::readPng(folder.file("s.png"));
        EXPECT_TRUE(shows(picture, redChannel) && shows(picture, blueChannel) && !shows(picture, greenChannel))
            << e2e::saveArtifact(picture, "two-of-three-picture");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerSeveralFilesOneUnreadable, testing::ValuesIn(oneUnreadableCases),
                         e2e::RowName());

// --watch: a save of one file shows that file anew and leaves the other as
// it was, the view where the user has turned it.
std::string cubeIn(const char* colour)
{
    return std::string("#Inventor V2.1 ascii\nSeparator { Transform { translation -4 0 0 } Material { diffuseColor ")
        + colour + " } Cube { } }\n";
}

std::string sphereIn(const char* colour)
{
    return std::string("#Inventor V2.1 ascii\nSeparator { Transform { translation 4 0 0 } Material { diffuseColor ")
        + colour + " } Sphere { } }\n";
}

struct SaveOfOneCase : e2e::NamedRow {
    std::string saved;
    std::string contents;
    // The colour of the model that stays, and of the one saved, before and
    // after the save.
    int staying;
    int before;
    int after;
};

const SaveOfOneCase saveOfOneCases[] = {
    {{"first_file"}, "cube.iv", cubeIn("0 0 1"), greenChannel, redChannel, blueChannel},
    {{"second_file"}, "sphere.iv", sphereIn("0 0 1"), redChannel, greenChannel, blueChannel},
};

class SceneViewerSeveralFilesWatched : public testing::TestWithParam<SaveOfOneCase> {};

TEST_P(SceneViewerSeveralFilesWatched, ASaveReloadsThatFileAloneAndKeepsTheView)
{
    const SaveOfOneCase& row = GetParam();
    ViewerRun run({"--watch", "cube.iv", "sphere.iv"}, "cube.iv, sphere.iv", [](e2e::TemporaryDirectory& folder) {
        folder.write("cube.iv", cubeIn("1 0 0"));
        folder.write("sphere.iv", sphereIn("0 1 0"));
    });
    // Turned a little, and held still before the release: no spin.
    run.drag({320, 240}, {360, 260});
    const e2e::Image turned = run.still("turned");
    ASSERT_TRUE(shows(turned, row.staying) && shows(turned, row.before)) << e2e::saveArtifact(turned, "turned");
    const e2e::Blob stayingBefore = modelOf(turned, row.staying).front();

    const std::string written = run.directory.write(row.saved + ".new", row.contents);
    std::filesystem::rename(written, run.directory.file(row.saved));
    const e2e::PictureWait saved = e2e::waitForPicture(
        run.window, [&](const e2e::Image& p) { return shows(p, row.after) && !shows(p, row.before); });
    ASSERT_TRUE(saved) << e2e::saveArtifact(saved.image, "saved");
    const e2e::Image after = run.still("after");
    ASSERT_TRUE(shows(after, row.staying)) << e2e::saveArtifact(after, "after");
    const e2e::Blob stayingAfter = modelOf(after, row.staying).front();
    EXPECT_NEAR(stayingAfter.centroidX, stayingBefore.centroidX, 2.0) << e2e::saveArtifact(after, "after");
    EXPECT_NEAR(stayingAfter.centroidY, stayingBefore.centroidY, 2.0);
    EXPECT_NEAR(static_cast<double>(stayingAfter.pixelCount), static_cast<double>(stayingBefore.pixelCount),
                stayingBefore.pixelCount * 0.05);
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerSeveralFilesWatched, testing::ValuesIn(saveOfOneCases), e2e::RowName());

// A file missing as the viewer starts is followed too: made, it shows with
// the other, both fitted into the view that nobody has moved; the status
// still says that it could not be read at the start.
TEST(SceneViewerSeveralFilesWatched, AFileMissingAtTheStartShowsOnceMade)
{
    const std::string said = viewerName + ": sphere.iv: no such file\n";
    ViewerRun run({"--watch", "cube.iv", "sphere.iv"}, "cube.iv, sphere.iv",
                  [](e2e::TemporaryDirectory& folder) { folder.write("cube.iv", cubeIn("1 0 0")); });
    EXPECT_TRUE(shows(run.firstPicture, redChannel) && !shows(run.firstPicture, greenChannel))
        << e2e::saveArtifact(run.firstPicture, "cube-alone");
    EXPECT_EQ(run.program.standardError(), said);

    const std::string written = run.directory.write("sphere.iv.new", sphereIn("0 1 0"));
    std::filesystem::rename(written, run.directory.file("sphere.iv"));
    const e2e::PictureWait made = e2e::waitForPicture(run.window, [](const e2e::Image& p) {
        return shows(p, redChannel) && shows(p, greenChannel)
            && modelOf(p, redChannel).front().centroidX < modelOf(p, greenChannel).front().centroidX;
    });
    EXPECT_TRUE(made) << e2e::saveArtifact(made.image, "made");
    run.quit();
    ASSERT_TRUE(run.program.waitForExit(e2e::Milliseconds(10000)));
    EXPECT_EQ(run.program.exitStatus(), 1) << run.program.describeEnd();
    EXPECT_EQ(run.program.standardError(), said);
}

// The Viewpoints of every file are the window's, whatever camera another
// file has: the first view looks from the first of them, the menu offers
// each.
std::string boxSeenFromItsViewpoint(const char* description, int x, const char* colour)
{
    const std::string at = std::to_string(x);
    return std::string("#VRML V2.0 utf8\nViewpoint { description \"") + description + "\" position " + at
        + " 0 4 }\nTransform { translation " + at + " 0 0 children Shape {\n"
        + "  appearance Appearance { material Material { diffuseColor " + colour + " } } geometry Box { } } }\n";
}

TEST(SceneViewerSeveralFiles, TheViewpointsOfEveryFileAreInTheMenu)
{
    ViewerRun run({"a.iv", "red.wrl", "green.wrl"}, "a.iv, red.wrl, green.wrl", [](e2e::TemporaryDirectory& folder) {
        folder.write("a.iv", redCubeWithItsCamera());
        folder.write("red.wrl", boxSeenFromItsViewpoint("Red", -20, "1 0 0"));
        folder.write("green.wrl", boxSeenFromItsViewpoint("Green", 20, "0 1 0"));
    });
    // Each Viewpoint sees its own box alone, large in the middle.
    const auto seesAlone = [](const e2e::Image& p, int channel, int other) {
        return shows(p, channel) && !shows(p, other) && modelOf(p, channel).front().pixelCount > 20000;
    };
    EXPECT_TRUE(seesAlone(run.firstPicture, redChannel, greenChannel))
        << e2e::saveArtifact(run.firstPicture, "first-view");
    run.chooseSubmenuEntry({560, 30}, viewpointsEntry, 1);
    const e2e::PictureWait green = e2e::waitForPicture(
        run.window, [&](const e2e::Image& p) { return seesAlone(p, greenChannel, redChannel); });
    EXPECT_TRUE(green) << e2e::saveArtifact(green.image, "green-viewpoint");
    run.chooseSubmenuEntry({560, 30}, viewpointsEntry, 0);
    const e2e::PictureWait red = e2e::waitForPicture(
        run.window, [&](const e2e::Image& p) { return seesAlone(p, redChannel, greenChannel); });
    EXPECT_TRUE(red) << e2e::saveArtifact(red.image, "red-viewpoint");
    run.quitCleanly();
}

// A crash while one of the files is read names that file, and one once
// they are shown names them together. The fault is this test's own signal
// to the working child: while it holds the slow file open, or once the
// first frame is out.
struct CrashCase : e2e::NamedRow {
    std::vector<std::string> files;
    int signal;
    // What the line says after "scene_viewer: ".
    std::string line;
};

// Read for several seconds from a file of a few hundred kilobytes.
constexpr std::size_t pointsReadForSeconds = 20000000;
const std::string crashedReading = "points.iv.gz: cannot be shown: reading it crashed the scene reader (aborted)";

const CrashCase crashCases[] = {
    {{"reading_the_first_of_two"}, {"points.iv.gz", "a.iv"}, SIGABRT, crashedReading},
    {{"reading_the_second_of_two"}, {"a.iv", "points.iv.gz"}, SIGABRT, crashedReading},
    {{"reading_the_third_of_three"}, {"a.iv", "b.wrl", "points.iv.gz"}, SIGABRT, crashedReading},
    {{"once_shown"}, {"a.iv", "b.wrl"}, SIGILL, "a.iv, b.wrl: drawing it crashed the viewer (illegal instruction)"},
};

class SceneViewerSeveralFilesCrash : public testing::TestWithParam<CrashCase> {};

TEST_P(SceneViewerSeveralFilesCrash, EndsWithOneLineNamingTheFileReadOrTheFilesShown)
{
    const CrashCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    writeThreeFiles(folder);
    writeGzippedPoints(folder.file("points.iv.gz"), pointsReadForSeconds);
    e2e::VirtualDisplay display;
    e2e::ProgramOptions options = e2e::optionsIn(folder, row.files);
    options.display = display.name();
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, options);
    pid_t working = -1;
    if (row.signal == SIGILL) {
        e2e::Window window = e2e::Window::find(display, namesOf(row.files));
        ASSERT_TRUE(e2e::waitForFirstFrames(window)) << viewer.describeEnd();
        working = e2e::workingProcess(viewer.pid());
    } else {
        working = workingChildReading(viewer, folder.file("points.iv.gz"));
    }
    ASSERT_NE(working, -1) << viewer.describeEnd();
    ASSERT_NE(working, viewer.pid()) << "no working child";
    ASSERT_EQ(::kill(working, row.signal), 0);
    // The stall limit, the sanitizer build's slower read, and a busy machine.
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(90000))) << "still running";
    EXPECT_EQ(viewer.exitStatus(), 1) << viewer.describeEnd();
    EXPECT_EQ(viewer.standardError(), viewerName + ": " + row.line + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerSeveralFilesCrash, testing::ValuesIn(crashCases), e2e::RowName());

} // namespace
