/*
 * Runs the built viewer as a process of its own and checks how it answers its command line, files
 * it cannot show and scenes it can. The cases that need no window take their options from
 * withoutDisplay and compare exit status, standard output and standard error: status 0 for help, 2
 * for wrong arguments or a wrong memory limit, 1 for a bad file. The cases with a window go
 * through ViewerRun, which is given the arguments, the expected title and, where the test needs a
 * file, a function that fills the working folder. They then count coloured pixels in the first
 * picture, or navigate and look at the last one. Table rows feed the parameterised tests, and each
 * test makes its own folder or viewer, so no state passes from one to the next.
 */
#include "HostileScenes.h"
#include "SceneScreening.h"
#include "TestScenes.h"
#include "ViewerRun.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The viewer names itself in its messages by the name it was started under.
const std::string viewerName = std::filesystem::path(SCENE_VIEWER_PROGRAM).filename().string();

// The text comes from the program itself, so the usage error test follows any change of wording;
// only the help test below pins its first line and the words "Exit status".
std::string usage()
{
    e2e::ProgramOptions options;
    options.arguments = {"--help"};
    e2e::Program help(SCENE_VIEWER_PROGRAM, options);
    help.waitForExit(e2e::Milliseconds(10000));
    return help.standardOutput();
}

// No X server listens on this display: a program that tried to reach one,
// let alone open a window, would get freeglut's own complaint on standard
// error, which the tests below would see.
const std::string noDisplay = ":9999";

// The one place where the display is taken away, so that a test cannot forget it. Tests that write
// files must pass their folder, since their rows name the files relative to it.
e2e::ProgramOptions withoutDisplay(const std::vector<std::string>& arguments, const std::string& folder = "")
{
    e2e::ProgramOptions options;
    options.arguments = arguments;
    options.environment["DISPLAY"] = noDisplay;
    options.workingDirectory = folder;
    return options;
}

TEST(SceneViewerCommandLineE2e, HelpGoesToStandardOutputWithoutAnyDisplay)
{
    // Both spellings must pass the same checks, so each failure message carries the option that
    // was tried.
    for (const char* option : {"--help", "-h"}) {
        e2e::Program help(SCENE_VIEWER_PROGRAM, withoutDisplay({option}));
        ASSERT_TRUE(help.waitForExit(e2e::Milliseconds(10000))) << option;
        EXPECT_EQ(help.exitStatus(), 0) << option << ": " << help.describeEnd();
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the output begins with this line; the same words further down would give
        // npos.
        EXPECT_EQ(help.standardOutput().rfind("Usage: " + viewerName + " [--watch] [FILE...]\n", 0), 0u)
            << help.standardOutput();
        EXPECT_NE(help.standardOutput().find("Exit status"), std::string::npos);
        EXPECT_EQ(help.standardError(), "") << option;
    }
}

// The arguments are passed as they stand, without the program's name. The expected line has
// neither the name nor a line break, both of which the test adds.
struct UsageErrorCase : e2e::NamedRow {
    std::vector<std::string> arguments;
    // The first line after the program's name.
    std::string firstLine;
};

// The test writes none of the files named here. What is expected is a complaint about the
// arguments, with status 2, and not one about a file, which would have status 1.
const UsageErrorCase usageErrorCases[] = {
    {"an_empty_name_among_files", {"a.iv", "", "b.iv"}, "an empty file name"},
    {"unknown_option", {"--wireframe"}, "unknown option --wireframe"},
    {"glut_option_without_value", {"-geometry"}, "-geometry needs a value"},
    {"background_no_colour",
     {"--background", "sky", "model.iv"},
     "--background takes a colour name or #rrggbb, not sky"},
    {"window_samples_not_a_number",
     {"--antialias", "many"},
     "--antialias takes a number of samples from 0 to 64, not many"},
};

class SceneViewerUsageError : public testing::TestWithParam<UsageErrorCase> {};

TEST_P(SceneViewerUsageError, PrintsTheUsageOnStandardErrorWithStatus2)
{
    const UsageErrorCase& row = GetParam();
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, withoutDisplay(row.arguments));
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(10000)));
    EXPECT_EQ(viewer.exitStatus(), 2) << viewer.describeEnd();
    // Compared whole, so that nothing may stand before, between or after the two parts. For
    // unknown_option this is the viewer's name, ": unknown option --wireframe", a line break and
    // then exactly what --help prints.
    EXPECT_EQ(viewer.standardError(), viewerName + ": " + row.firstLine + "\n" + usage());
    EXPECT_EQ(viewer.standardOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerUsageError, testing::ValuesIn(usageErrorCases), e2e::RowName());

TEST(SceneViewerCommandLineE2e, AMemoryLimitThatIsNoWholeNumberIsOneLineWithStatus2)
{
    e2e::TemporaryDirectory folder;
    // A good scene, so that the limit is the only thing the viewer can object to.
    folder.write("scene.iv", inventorScene());
    // The numbers lie just outside the accepted range: 0 is one below 1, and 1048577 is one above
    // 1048576. "2048MB" starts with a number in range, so a reader that stopped at the first
    // letter would wrongly take it.
    for (const std::string value : {"", "lots", "-1", "0", "2048MB", "1048577"}) {
        e2e::ProgramOptions options = withoutDisplay({"--info", "scene.iv"}, folder.path());
        options.environment["SCENE_VIEWER_READING_MB"] = value;
        e2e::Program viewer(SCENE_VIEWER_PROGRAM, options);
        ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(10000))) << value;
        EXPECT_EQ(viewer.exitStatus(), 2) << value << ": " << viewer.describeEnd();
        // One line alone, without the usage that follows a wrong argument. The value is quoted as
        // given, so the empty one shows as a pair of quotes with nothing between.
        EXPECT_EQ(viewer.standardError(),
                  viewerName + ": SCENE_VIEWER_READING_MB takes a whole number of megabytes from 1 to 1048576, not \""
                      + value + "\"\n");
        EXPECT_EQ(viewer.standardOutput(), "") << value;
    }
}

// What the test puts in the folder: nothing for missing, a directory for folder, and a written
// file for the other two, of which unreadableFile then loses all its permissions.
enum class Entry { missing, file, unreadableFile, folder };

struct BadFileCase : e2e::NamedRow {
    // The entry "scene.iv" in the working folder, and what it holds.
    Entry entry;
    // Written only for file and unreadableFile; the rows for missing and folder leave it empty.
    std::string contents;
    // Empty: the file is named on the command line; else the program runs
    // without one, and the working folder's entry stands for its own scene.
    bool shippedSceneName;
    // The line after the program's name.
    std::string line;
};

// The truncated row keeps the text up to and including "Cube {", which is 6 characters long, so
// the file ends just inside the open brace. This needs inventorScene() to contain exactly those
// characters: otherwise find gives npos, and adding 6 wraps round to a length of 5.
const BadFileCase badFileCases[] = {
    {"missing", Entry::missing, "", false, "scene.iv: no such file"},
    {"unreadable", Entry::unreadableFile, inventorScene(), false, "scene.iv: cannot be read: Permission denied"},
    {"empty", Entry::file, "", false, "scene.iv: is empty"},
    {"truncated", Entry::file, inventorScene().substr(0, inventorScene().find("Cube {") + 6), false,
     "scene.iv: cannot be read: line 3: Expected '}'; got EOF for Cube"},
    {"garbage", Entry::file, garbage(), false, "scene.iv: is not an Inventor or VRML file"},
    {"folder", Entry::folder, "", false, "scene.iv: is a folder, not a scene file"},
    // The working folder's entry of the shipped scene's name hides the
    // shipped scene, readable or not.
    {"shipped_name_a_folder", Entry::folder, "", true, "viewer_default.iv: is a folder, not a scene file"},
    {"shipped_name_empty", Entry::file, "", true, "viewer_default.iv: is empty"},
};

class SceneViewerBadFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(SceneViewerBadFile, SaysWhyInOneLineWithStatus1BeforeAnyWindow)
{
    const BadFileCase& row = GetParam();
    e2e::TemporaryDirectory directory;
    const std::string entryName = row.shippedSceneName ? "viewer_default.iv" : "scene.iv";
    const std::string entry = directory.file(entryName);
    if (row.entry == Entry::folder) {
        std::filesystem::create_directory(entry);
    } else if (row.entry != Entry::missing) {
        directory.write(entryName, row.contents);
    }
    // Stays empty for the shipped scene's name: the viewer must then come upon viewer_default.iv
    // in its working folder by itself.
    std::vector<std::string> arguments;
    if (!row.shippedSceneName) {
        arguments.push_back("scene.iv");
    }
    std::string executable = SCENE_VIEWER_PROGRAM;
    if (row.entry == Entry::unreadableFile) {
        ASSERT_EQ(chmod(entry.c_str(), 0), 0);
        // Root reads a file of mode 000 unless it gives up its right to
        // pass over file permissions; its own folders stay open to it.
        if (geteuid() == 0) {
            // Put in front of the file name, so the command becomes setpriv, its options, "--",
            // the viewer, scene.iv. setpriv replaces itself with the viewer, so the exit status
            // and messages checked below are still the viewer's own.
            arguments.insert(arguments.begin(),
                             {"--bounding-set=-dac_override,-dac_read_search", "--", SCENE_VIEWER_PROGRAM});
            executable = "setpriv";
        }
    }
    e2e::Program viewer(executable, withoutDisplay(arguments, directory.path()));
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(15000))) << "still running";
    EXPECT_EQ(viewer.exitStatus(), 1) << viewer.describeEnd();
    // Equality, not a search: a second line, or a complaint about the display, would fail the test
    // as well.
    EXPECT_EQ(viewer.standardError(), viewerName + ": " + row.line + "\n");
    EXPECT_EQ(viewer.standardOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerBadFile, testing::ValuesIn(badFileCases), e2e::RowName());

// Reddish, lit: the red parts of the test scenes.
bool redPixel(e2e::Rgb c)
{
    // Green and blue must each be less than half of red, which leaves out white and grey at any
    // brightness. For example 200, 90, 90 counts, since 180 is less than 200, but 200, 100, 100
    // does not.
    return c.r > 100 && c.g * 2 < c.r && c.b * 2 < c.r;
}

enum class Store { plain, gzipped };

struct SceneKindCase : e2e::NamedRow {
    // The file as named on the command line; its base name is the title.
    std::string path;
    // A function rather than a string, so that a scene such as the deeply nested one is built when
    // its test runs and not when the table is initialised.
    std::function<std::string()> contents;
    Store store;
};

// A gzipped row's path must end in ".gz", because the test cuts three characters off it to name
// the file it compresses.
const SceneKindCase sceneKindCases[] = {
    {"inventor_ascii", "model.iv", [] { return inventorScene(); }, Store::plain},
    {"inventor_binary", "model.iv", binaryScene, Store::plain},
    {"vrml1", "model.wrl", [] { return vrml1Scene(); }, Store::plain},
    {"vrml2", "model.wrl", [] { return vrml2Scene(); }, Store::plain},
    {"inventor_gzip", "model.iv.gz", [] { return inventorScene(); }, Store::gzipped},
    {"vrml2_gzip", "model.wrl.gz", [] { return vrml2Scene(); }, Store::gzipped},
    {"in_a_folder", "models/car.iv", [] { return inventorScene(); }, Store::plain},
    // Deeper than the usual 8 MiB stack lets Inventor read and draw, and as
    // deep as the viewer shows.
    {"nested_to_the_limit", "nested.iv", [] { return nestedToDepth(deepestNesting); }, Store::plain},
    // A node used in two places is shared, not a loop.
    {"one_node_in_two_places", "shared.iv",
     [] {
         // The Separator undoes its own translation, so the first cube stands at x = -1.5 and the
         // second, after the move by 3, at 1.5. With the default width of 2 they span -2.5 to -0.5
         // and 0.5 to 2.5, apart from each other.
         return std::string("#Inventor V2.1 ascii\n\nSeparator { Material { diffuseColor 1 0 0 }\n"
                            "DEF Half Separator { Translation { translation -1.5 0 0 } Cube { } }\n"
                            "Translation { translation 3 0 0 } USE Half }\n");
     },
     Store::plain},
};

class SceneViewerSceneKind : public testing::TestWithParam<SceneKindCase> {};

TEST_P(SceneViewerSceneKind, ShowsTheSceneTitledWithTheFilesName)
{
    const SceneKindCase& row = GetParam();
    ViewerRun run({row.path}, viewerTitle(row.path), [&](e2e::TemporaryDirectory& directory) {
        fileInFolders(directory, row.path);
        if (row.store == Store::plain) {
            directory.write(row.path, row.contents());
            return;
        }
        // gzip replaces a file by one with ".gz" added, so the plain text is written under the
        // shorter name first: "model.iv.gz" gives "model.iv", which gzip turns back into the name
        // on the command line. With -n it stores neither name nor time.
        const std::string uncompressed = row.path.substr(0, row.path.size() - 3);
        directory.write(uncompressed, row.contents());
        e2e::runChecked({"gzip", "-n", directory.file(uncompressed)}, "");
    });
    EXPECT_GT(e2e::countPixels(run.firstPicture, redPixel), 1000) << e2e::saveArtifact(run.firstPicture, "first");
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerSceneKind, testing::ValuesIn(sceneKindCases), e2e::RowName());

// Lit and bluish: the shipped scene's sphere.
bool bluePixel(e2e::Rgb c)
{
    // Green is not looked at, so a bluish green counts too; it is red that must stay below half of
    // blue.
    return c.b > 100 && c.r * 2 < c.b;
}

TEST(SceneViewerShippedScene, ShowsWithoutAFile)
{
    ViewerRun run({}, "viewer_default.iv");
    // A few objects of distinct colours.
    EXPECT_GT(e2e::countPixels(run.firstPicture, redPixel), 500) << e2e::saveArtifact(run.firstPicture, "first");
    EXPECT_GT(e2e::countPixels(run.firstPicture, bluePixel), 500) << e2e::saveArtifact(run.firstPicture, "first");
    EXPECT_GT(e2e::countPixels(run.firstPicture, e2e::dominant(1, 40)), 500)
        << e2e::saveArtifact(run.firstPicture, "first");
    run.quitCleanly("q");
}

TEST(SceneViewerShippedScene, AFileOfItsNameInTheWorkingFolderWins)
{
    ViewerRun run({}, "viewer_default.iv",
                  [](e2e::TemporaryDirectory& directory) { directory.write("viewer_default.iv", inventorScene()); });
    EXPECT_GT(e2e::countPixels(run.firstPicture, redPixel), 1000) << e2e::saveArtifact(run.firstPicture, "first");
    // The test above finds over 500 such pixels in the shipped scene, so none at all here shows
    // that the folder's file was drawn in its place, and not merely that something red was.
    EXPECT_EQ(e2e::countPixels(run.firstPicture, bluePixel), 0) << e2e::saveArtifact(run.firstPicture, "first");
    run.quitCleanly();
}

struct EmptySceneCase : e2e::NamedRow {
    std::string scene;
    // Something small stays in view after "v": its colour.
    bool showsAPoint;
};

// Each child must end in a line break or a space of its own; with no children the result is a
// Separator that holds nothing.
std::string inventorFile(const std::string& children)
{
    return "#Inventor V2.1 ascii\n\nSeparator {\n" + children + "}\n";
}

// Scenes whose extent is nothing, a single point or enormous, where fitting a view could divide by
// zero or overflow. The square of 1e30 is 1e60, far past the largest float of about 3.4e38, so a
// length worked out in floats would become infinite.
const EmptySceneCase emptySceneCases[] = {
    {"empty_separator", inventorFile(""), false},
    {"only_a_camera", inventorFile("PerspectiveCamera { }\n"), false},
    {"only_an_orthographic_camera", inventorFile("OrthographicCamera { position 0 0 0 }\n"), false},
    {"one_point", inventorFile("DrawStyle { pointSize 9 }\nCoordinate3 { point [ 1 2 3 ] }\nPointSet { }\n"), true},
    {"zero_size_box", inventorFile("Cube { width 0 height 0 depth 0 }\n"), false},
    {"far_away_at_1e30", inventorFile("Translation { translation 1e30 1e30 1e30 }\nCube { }\n"), false},
    {"extent_of_1e30", inventorFile("Coordinate3 { point [ -1e30 -1e30 -1e30, 1e30 1e30 1e30 ] }\nLineSet { }\n"),
     false},
};

class SceneViewerEmptyScene : public testing::TestWithParam<EmptySceneCase> {};

// Lit, whitish: the point, drawn in the default material.
bool pointPixel(e2e::Rgb c)
{
    return c.r > 100 && c.g > 100 && c.b > 100;
}

TEST_P(SceneViewerEmptyScene, OpensAndSurvivesEveryNavigation)
{
    const EmptySceneCase& row = GetParam();
    ViewerRun run({"scene.iv"}, "scene.iv",
                  [&](e2e::TemporaryDirectory& directory) { directory.write("scene.iv", row.scene); });
    const e2e::Point middle{320, 240};
    run.drag(middle, {450, 300});
    // The last argument makes this the kind of drag that sets off a spin in the moving draw style
    // test, and the click after it stops the spin as it does there.
    run.drag({200, 200}, {400, 260}, e2e::leftButton, "", true);
    run.input.click(middle);
    run.drag(middle, {100, 100}, e2e::middleButton);
    run.drag(middle, {400, 400}, e2e::leftButton, "shift");
    run.drag(middle, {320, 50}, e2e::leftButton, "ctrl");
    // Built as one xdotool command: a single move to the middle, in the root window's coordinates
    // that mousemove takes, and then all the clicks.
    std::vector<std::string> wheel{"mousemove", std::to_string(run.input.toRoot(middle).x),
                                   std::to_string(run.input.toRoot(middle).y)};
    for (int i = 0; i < 30; ++i) {
        // Ten clicks up and then twenty down, so the wheel ends ten steps beyond where it began,
        // in the other direction.
        wheel.insert(wheel.end(), {"click", std::to_string(i < 10 ? e2e::wheelUp : e2e::wheelDown)});
    }
    run.input.xdotool(wheel);
    // GLUT hands a key's callback the pointer's position, so the pointer is moved before the key
    // is pressed: first over the middle, then near the window's corner.
    for (const e2e::Point target : {middle, e2e::Point{5, 5}}) {
        run.input.moveTo(target);
        run.input.key("s");
        run.input.click(target);
    }
    // The same entry is chosen again further down, so a drag and the keys "h" and "v" come between
    // the two choices, and "v" is pressed once more after the second.
    run.chooseMenuEntry({560, 30}, cameraTypeEntry);
    run.drag(middle, {500, 100});
    run.input.moveTo(middle);
    run.input.key("h");
    run.input.key("v");
    run.chooseMenuEntry({560, 30}, cameraTypeEntry);
    run.input.moveTo(middle);
    run.input.key("v");
    const e2e::Image last = run.still("last");
    EXPECT_TRUE(run.program.isRunning()) << run.program.describeEnd();
    if (row.showsAPoint) {
        const auto points = e2e::findBlobs(last, pointPixel);
        // Ends the test if no blob was found, since front() of an empty vector is undefined.
        ASSERT_FALSE(points.empty()) << e2e::saveArtifact(last, "last");
        // After all the navigation the last "v" must have brought the point back to the middle,
        // 320, 240, give or take 10 pixels: a centroid at x = 328 passes, one at 335 does not.
        EXPECT_NEAR(points.front().centroidX, 320, 10) << e2e::saveArtifact(last, "last");
        EXPECT_NEAR(points.front().centroidY, 240, 10) << e2e::saveArtifact(last, "last");
    }
    run.quitCleanly();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerEmptyScene, testing::ValuesIn(emptySceneCases), e2e::RowName());

} // namespace
