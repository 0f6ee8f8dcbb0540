// scene_viewer --watch on a display of its own: files saved as editors save
// them, and the pictures read for the colour and the size of the model.

#include "HostileScenes.h"
#include "ReadingMemoryLimit.h"
#include "ViewerRun.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const std::string viewerName = std::filesystem::path(SCENE_VIEWER_PROGRAM).filename().string();

struct Colour {
    const char* inventor;
    // The channel that stands out where the lit model shows.
    int channel;
};

const Colour red{"1 0 0", 0};
const Colour green{"0 1 0", 1};
const Colour blue{"0 0 1", 2};

std::string cube(const Colour& colour)
{
    return std::string("#Inventor V2.1 ascii\nSeparator { Material { diffuseColor ") + colour.inventor
        + " } Cube {} }\n";
}

std::string including(const std::string& name)
{
    return "#Inventor V2.1 ascii\nSeparator { File { name \"" + name + "\" } }\n";
}

// A box seen from a Viewpoint on its axis, `distance` in front of it.
std::string boxSeenFrom(int distance, const Colour& colour)
{
    return "#VRML V2.0 utf8\nViewpoint { position 0 0 " + std::to_string(distance)
        + " }\nShape { appearance Appearance { material Material { diffuseColor " + colour.inventor
        + " } } geometry Box { } }\n";
}

// A save as most editors write it: the file truncated and written again.
void writeInPlace(e2e::TemporaryDirectory& folder, const std::string& name, const std::string& text)
{
    folder.write(name, text);
}

// A save as the editors that keep the old file whole until the new one is
// complete write it: a new file renamed over the old one.
void renameOver(e2e::TemporaryDirectory& folder, const std::string& name, const std::string& text)
{
    const std::string written = folder.write(name + ".new", text);
    std::filesystem::rename(written, folder.file(name));
}

// 60: llvmpipe blends the edges; the lit faces are far clearer than that.
int pixelsOf(const e2e::Image& picture, const Colour& colour)
{
    return e2e::countPixels(picture, e2e::dominant(colour.channel, 60));
}

// The model shows in `colour`, and in no other colour of the tests.
bool showsIn(const e2e::Image& picture, const Colour& colour)
{
    int others = 0;
    for (const Colour* other : {&red, &green, &blue}) {
        if (other->channel != colour.channel) {
            others += pixelsOf(picture, *other);
        }
    }
    return pixelsOf(picture, colour) > 2000 && others == 0;
}

e2e::Image waitUntilShownIn(ViewerRun& run, const Colour& colour, const std::string& name)
{
    e2e::PictureWait shown = e2e::waitForPicture(run.window, [&](const e2e::Image& p) { return showsIn(p, colour); });
    EXPECT_TRUE(shown) << e2e::saveArtifact(shown.image, name);
    return shown.image;
}

bool lit(e2e::Rgb c)
{
    return c.r + c.g + c.b > 90;
}

// A VRML box in `colour`.
std::string vrmlBox(const Colour& colour)
{
    return std::string("#VRML V2.0 utf8\nShape { appearance Appearance { material Material { diffuseColor ")
        + colour.inventor + " } } geometry Box { } }\n";
}

// The viewer's line for a scene file that has gone.
std::string goneLine(const std::string& scene)
{
    return viewerName + ": " + scene + ": no such file\n";
}

void waitUntilSaid(ViewerRun& run, const std::string& lines)
{
    ASSERT_TRUE(e2e::waitUntil([&] { return run.program.standardError() == lines; }, e2e::Milliseconds(10000)))
        << run.program.standardError();
}

// Measured over a span: the viewer reads the file again a quiet time after
// the last change, and may say nothing more about it then.
void saysNothingMore(ViewerRun& run, const std::string& lines)
{
    e2e::pause(e2e::Milliseconds(600));
    EXPECT_EQ(run.program.standardError(), lines);
}

// A symbolic link `name` of the working folder pointed at `target` as
// `ln -sfn` does it: the old link removed, a new one made.
void linkAnew(e2e::TemporaryDirectory& folder, const std::string& name, const std::string& target)
{
    std::filesystem::remove(folder.file(name));
    std::filesystem::create_symlink(target, folder.file(name));
}

// The same, as the editors and tools that never leave the name missing do
// it: a new link renamed over the old one.
void linkRenamedOver(e2e::TemporaryDirectory& folder, const std::string& name, const std::string& target)
{
    std::filesystem::create_symlink(target, folder.file(name + ".new"));
    std::filesystem::rename(folder.file(name + ".new"), folder.file(name));
}

struct SaveCase : e2e::NamedRow {
    // The file the viewer shows, and the files of the working folder as it
    // starts.
    std::string scene;
    std::vector<std::pair<std::string, std::string>> files;
    // Saves the change that turns the model blue.
    std::function<void(ViewerRun&)> save;
    // Symbolic links of the working folder, each name with its target.
    std::vector<std::pair<std::string, std::string>> links = {};
    // What the viewer says on standard error on the way.
    std::string said = {};
};

const SaveCase saveCases[] = {
    {"rewritten_in_place",
     "scene.iv",
     {{"scene.iv", cube(red)}},
     [](ViewerRun& run) { writeInPlace(run.directory, "scene.iv", cube(blue)); }},
    {"renamed_over",
     "scene.iv",
     {{"scene.iv", cube(red)}},
     [](ViewerRun& run) { renameOver(run.directory, "scene.iv", cube(blue)); }},
    {"included_file_rewritten",
     "scene.iv",
     {{"scene.iv", including("part.iv")}, {"part.iv", cube(red)}},
     [](ViewerRun& run) { writeInPlace(run.directory, "part.iv", cube(blue)); }},
    {"included_file_in_a_folder_renamed_over",
     "scene.iv",
     {{"scene.iv", including("parts/part.iv")}, {"parts/part.iv", cube(red)}},
     [](ViewerRun& run) { renameOver(run.directory, "parts/part.iv", cube(blue)); }},
    {"vrml_inline_rewritten",
     "scene.wrl",
     {{"scene.wrl", "#VRML V2.0 utf8\nInline { url \"part.wrl\" }\n"}, {"part.wrl", vrmlBox(red)}},
     [](ViewerRun& run) { writeInPlace(run.directory, "part.wrl", vrmlBox(blue)); }},
    {"file_a_link_leads_to_renamed_over",
     "scene.iv",
     {{"models/model.iv", cube(red)}},
     [](ViewerRun& run) { renameOver(run.directory, "models/model.iv", cube(blue)); },
     {{"scene.iv", "models/model.iv"}}},
    {"link_led_elsewhere",
     "scene.iv",
     {{"red.iv", cube(red)}, {"blue.iv", cube(blue)}},
     [](ViewerRun& run) { linkRenamedOver(run.directory, "scene.iv", "blue.iv"); },
     {{"scene.iv", "red.iv"}}},
    {"folder_removed_and_made_again",
     "models/scene.iv",
     {{"models/scene.iv", cube(red)}},
     [](ViewerRun& run) {
         std::filesystem::remove_all(run.directory.file("models"));
         waitUntilSaid(run, goneLine("models/scene.iv"));
         std::filesystem::create_directory(run.directory.file("models"));
         writeInPlace(run.directory, "models/scene.iv", cube(blue));
     },
     {},
     goneLine("models/scene.iv")},
    {"folders_removed_and_made_again_one_by_one",
     "models/v1/scene.iv",
     {{"models/v1/scene.iv", cube(red)}},
     [](ViewerRun& run) {
         const std::string gone = goneLine("models/v1/scene.iv");
         std::filesystem::remove_all(run.directory.file("models"));
         waitUntilSaid(run, gone);
         std::filesystem::create_directory(run.directory.file("models"));
         saysNothingMore(run, gone);
         std::filesystem::create_directory(run.directory.file("models/v1"));
         saysNothingMore(run, gone);
         renameOver(run.directory, "models/v1/scene.iv", cube(blue));
     },
     {},
     goneLine("models/v1/scene.iv")},
    // The saves after the link's change are those of the folder it leads
    // to now.
    {"folder_link_renamed_over",
     "current/model.iv",
     {{"v1/model.iv", cube(red)}, {"v2/model.iv", cube(green)}},
     [](ViewerRun& run) {
         linkRenamedOver(run.directory, "current", "v2");
         waitUntilShownIn(run, green, "pointed_elsewhere");
         renameOver(run.directory, "v2/model.iv", cube(blue));
     },
     {{"current", "v1"}}},
    {"folder_link_made_anew",
     "current/model.iv",
     {{"v1/model.iv", cube(red)}, {"v2/model.iv", cube(green)}},
     [](ViewerRun& run) {
         linkAnew(run.directory, "current", "v2");
         waitUntilShownIn(run, green, "pointed_elsewhere");
         writeInPlace(run.directory, "v2/model.iv", cube(blue));
     },
     {{"current", "v1"}}},
};

class SceneViewerWatchSave : public testing::TestWithParam<SaveCase> {};

TEST_P(SceneViewerWatchSave, ShowsTheSavedScene)
{
    const SaveCase& row = GetParam();
    ViewerRun run({"--watch", row.scene}, viewerTitle(row.scene), [&](e2e::TemporaryDirectory& folder) {
        for (const auto& [name, text] : row.files) {
            fileInFolders(folder, name);
            folder.write(name, text);
        }
        for (const auto& [name, target] : row.links) {
            std::filesystem::create_symlink(target, folder.file(name));
        }
    });
    ASSERT_TRUE(showsIn(run.firstPicture, red)) << e2e::saveArtifact(run.firstPicture, "first");
    row.save(run);
    waitUntilShownIn(run, blue, "saved");
    run.quitCleanly("Escape", row.said);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerWatchSave, testing::ValuesIn(saveCases), e2e::RowName());

TEST(SceneViewerWatch, AFileMadeLaterUnderAnIncludedNameShows)
{
    ViewerRun run({"--watch", "scene.iv"}, "scene.iv", [](e2e::TemporaryDirectory& folder) {
        folder.write("scene.iv",
                     "#Inventor V2.1 ascii\nSeparator { File { name \"part.iv\" } Translation { "
                     "translation 3 0 0 } Material { diffuseColor 1 0 0 } Cube {} }\n");
    });
    EXPECT_GT(pixelsOf(run.firstPicture, red), 1000) << e2e::saveArtifact(run.firstPicture, "first");
    EXPECT_EQ(pixelsOf(run.firstPicture, blue), 0);
    run.directory.write("part.iv", cube(blue));
    e2e::PictureWait shown = e2e::waitForPicture(run.window,
                                                 [](const e2e::Image& p) { return pixelsOf(p, blue) > 1000; });
    EXPECT_TRUE(shown) << e2e::saveArtifact(shown.image, "made");
}

// Root lists and watches any folder; a user is refused one of mode 0111,
// whose files open by name all the same. The viewer runs as such a user
// when the test runs as root.
TEST(SceneViewerWatch, AFolderThatCannotBeWatchedIsNamedOnceAndTheRestIsWatched)
{
    const std::optional<e2e::UnprivilegedUser> user = e2e::findUnprivilegedUser();
    if (geteuid() == 0 && !user) {
        GTEST_SKIP() << "no user but root to run the viewer as";
    }
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory("glutwin-watch", e2e::folderEveryoneCanReach());
    const std::filesystem::path work = std::filesystem::path(directory.path()) / "work";
    std::filesystem::create_directories(work / "locked");
    std::filesystem::create_directories(std::filesystem::path(directory.path()) / "bin");
    directory.write("work/scene.iv", including("locked/part.iv"));
    directory.write("work/locked/part.iv", cube(red));
    ASSERT_EQ(chmod((work / "locked").c_str(), 0111), 0);
    std::string executable = directory.copy(SCENE_VIEWER_PROGRAM, "bin/scene_viewer");
    e2e::ProgramOptions options;
    options.arguments = {"--watch", "scene.iv"};
    options.workingDirectory = work.string();
    if (geteuid() == 0) {
        for (const std::string& path : {work.string(), directory.file("bin"), executable}) {
            e2e::openToEveryone(path);
        }
        const e2e::UnprivilegedStart start = e2e::unprivilegedStart(directory.path(), *user, executable, options);
        executable = start.executable;
        options = start.options;
    }
    e2e::StartedProgram viewer(display, executable, "scene.iv", options);
    e2e::Program& program = viewer.program();
    const std::string line = viewerName
        + ": locked: cannot be watched: Permission denied; changes in this folder do not show\n";
    ASSERT_TRUE(showsIn(viewer.firstPicture(), red)) << e2e::saveArtifact(viewer.firstPicture(), "first");
    ASSERT_TRUE(e2e::waitUntil([&] { return program.standardError() == line; }, e2e::Milliseconds(10000)))
        << program.standardError();

    // Still including the folder's file: the read after the save looks at
    // the folder again, and says nothing more about it.
    directory.write("work/scene.iv",
                    "#Inventor V2.1 ascii\nSeparator { File { name \"locked/part.iv\" } Translation { "
                    "translation 3 0 0 } Material { diffuseColor 0 0 1 } Cube {} }\n");
    e2e::PictureWait shown = e2e::waitForPicture(
        viewer.window(), [](const e2e::Image& p) { return pixelsOf(p, blue) > 1000 && pixelsOf(p, red) > 1000; });
    EXPECT_TRUE(shown) << e2e::saveArtifact(shown.image, "saved");
    viewer.input().moveTo({viewer.window().geometry().width / 2, viewer.window().geometry().height / 2});
    viewer.input().key("Escape");
    ASSERT_TRUE(program.waitForExit(e2e::Milliseconds(10000)));
    EXPECT_EQ(program.exitStatus(), 0) << program.describeEnd();
    EXPECT_EQ(program.standardError(), line);
    // The owner of a folder of mode 0111 cannot clear it away either.
    chmod((work / "locked").c_str(), 0755);
}

TEST(SceneViewerWatch, TheIncludesOfTheNewestSaveAreWatched)
{
    ViewerRun run({"--watch", "scene.iv"}, "scene.iv", [](e2e::TemporaryDirectory& folder) {
        folder.write("scene.iv", cube(red));
        folder.write("part.iv", cube(blue));
    });
    run.directory.write("scene.iv", including("part.iv"));
    waitUntilShownIn(run, blue, "including");
    run.directory.write("part.iv", cube(green));
    waitUntilShownIn(run, green, "included_changed");
    run.quitCleanly();
}

TEST(SceneViewerWatch, AFileNoLongerIncludedIsNoLongerWatched)
{
    ViewerRun run({"--watch", "scene.iv"}, "scene.iv", [](e2e::TemporaryDirectory& folder) {
        folder.write("scene.iv", including("part.iv"));
        folder.write("part.iv", cube(blue));
    });
    run.directory.write("scene.iv", cube(red));
    waitUntilShownIn(run, red, "without_the_include");
    run.still("without_the_include");
    const int framesWithout = run.frames.frames();
    // A read of the file again would draw a frame, even of the same picture.
    run.directory.write("part.iv", cube(green));
    e2e::pause(e2e::Milliseconds(1000));
    EXPECT_EQ(run.frames.frames(), framesWithout);
    run.quitCleanly();
}

TEST(SceneViewerWatch, ASaveWrittenInStepsIsReadWhole)
{
    ViewerRun run({"--watch", "scene.iv"}, "scene.iv",
                  [](e2e::TemporaryDirectory& folder) { folder.write("scene.iv", cube(red)); });
    const std::string text = cube(blue);
    const std::size_t half = text.find("Cube");
    std::ofstream file(run.directory.file("scene.iv"), std::ios::binary | std::ios::trunc);
    file << text.substr(0, half) << std::flush;
    // An editor's pace between two writes of one save, well inside the
    // viewer's quiet time: the half written alone would be a read error.
    e2e::pause(e2e::Milliseconds(30));
    file << text.substr(half) << std::flush;
    file.close();
    waitUntilShownIn(run, blue, "saved");
    run.quitCleanly();
}

struct BadSaveCase : e2e::NamedRow {
    std::string contents;
    // The line's reason.
    std::string reason;
    // Refused for the memory its read would take: AddressSanitizer's
    // operator new reports an allocation it cannot make and ends the trial
    // itself.
    bool overTheMemoryLimit = false;
    // Writes the save at the path given instead of `contents`.
    std::function<void(const std::string&)> write;
};

const BadSaveCase badSaveCases[] = {
    {"not_a_scene", "not a scene at all\n", "is not an Inventor or VRML file", false, {}},
    {"a_shape_past_its_data",
     "#Inventor V2.1 ascii\nSeparator { Coordinate3 { point [ 0 0 0, 1 0 0 ] } LineSet { numVertices 1000000 } }\n",
     "the 1st LineSet uses coordinate 999999, but only 2 are in effect there",
     false,
     {}},
    {"a_billion_cubes",
     "#Inventor V2.1 ascii\nSeparator { Array { numElements1 1000 numElements2 1000 numElements3 1000 Cube { } } }\n",
     "asks for at least 12000000000 triangles, lines and points in one frame; the viewer draws at most 10000000",
     false,
     {}},
    // Coin would allocate 2160 MB for the points at once.
    {"points_past_the_reading_limit", "", "cannot be shown: " + readingNeedsMore(defaultReadingMegabytes), true,
     [](const std::string& path) { writeGzippedBinaryPoints(path, 180000000); }},
};

class SceneViewerWatchBadSave : public testing::TestWithParam<BadSaveCase> {};

TEST_P(SceneViewerWatchBadSave, KeepsThePictureAndSaysWhyOnceTheNextGoodSaveShows)
{
    const BadSaveCase& row = GetParam();
#if defined(__SANITIZE_ADDRESS__)
    if (row.overTheMemoryLimit) {
        GTEST_SKIP() << "AddressSanitizer ends the process on a failed allocation itself";
    }
#endif
    ViewerRun run({"--watch", "scene.iv"}, "scene.iv",
                  [](e2e::TemporaryDirectory& folder) { folder.write("scene.iv", cube(red)); });
    const std::string line = viewerName + ": scene.iv: " + row.reason + "\n";
    if (row.write) {
        // Written elsewhere, so that the many changes of its writing never
        // reach the watched folder's queue.
        e2e::TemporaryDirectory staging;
        row.write(staging.file("scene.iv"));
        std::filesystem::rename(staging.file("scene.iv"), run.directory.file("scene.iv"));
    } else {
        run.directory.write("scene.iv", row.contents);
    }
    ASSERT_TRUE(e2e::waitUntil([&] { return run.program.standardError() == line; }, e2e::Milliseconds(30000)))
        << run.program.standardError();
    const e2e::Image kept = run.window.screenshot();
    EXPECT_EQ(e2e::countDifferentPixels(kept, run.firstPicture), 0) << e2e::saveArtifact(kept, "kept");
    renameOver(run.directory, "scene.iv", cube(green));
    waitUntilShownIn(run, green, "good_again");
    EXPECT_EQ(run.program.standardError(), line);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerWatchBadSave, testing::ValuesIn(badSaveCases), e2e::RowName());

TEST(SceneViewerWatch, CoinsReportOfAKindIsSaidOnceForEachSave)
{
    ViewerRun run({"--watch", "scene.iv"}, "scene.iv",
                  [](e2e::TemporaryDirectory& folder) { folder.write("scene.iv", coinReportedScene({"first \xff"})); });
    const std::string first = viewerName + ": scene.iv: " + undecodedStringReport("first \\xff") + "\n";
    ASSERT_TRUE(e2e::waitUntil([&] { return run.program.standardError() == first; }, e2e::Milliseconds(10000)))
        << run.program.standardError();
    renameOver(run.directory, "scene.iv", coinReportedScene({"second \xff"}));
    const std::string both = first + viewerName + ": scene.iv: " + undecodedStringReport("second \\xff") + "\n";
    ASSERT_TRUE(e2e::waitUntil([&] { return run.program.standardError() == both; }, e2e::Milliseconds(10000)))
        << run.program.standardError();
    run.still("second");
    run.quitCleanly("Escape", both);
}

// A save whose read crashes or hangs the reader: the faults are the test's
// own signals to the process that tries the save out (TrialRead.h) while it
// reads, so that the case keeps its meaning whatever files the viewer's
// checks come to refuse. AddressSanitizer leaves SIGABRT to the kernel.
struct FaultySaveCase : e2e::NamedRow {
    int signal;
    // What the line says after "scene_viewer: scene.iv: ".
    std::string reason;
};

const FaultySaveCase faultySaveCases[] = {
    {{"crash"}, SIGABRT, "cannot be shown: reading it crashed the scene reader (aborted)"},
    // Stopped, the trial sends no more progress: a hang.
    {{"stall"}, SIGSTOP, "cannot be shown: reading it stalled (no progress for 20 s)"},
};

class SceneViewerWatchFaultySave : public testing::TestWithParam<FaultySaveCase> {};

TEST_P(SceneViewerWatchFaultySave, KeepsThePictureSaysWhyOnceAndTheNextGoodSaveShows)
{
    const FaultySaveCase& row = GetParam();
    ViewerRun run({"--watch", "scene.iv"}, "scene.iv",
                  [](e2e::TemporaryDirectory& folder) { folder.write("scene.iv", cube(red)); });
    // Read for several seconds: the scan, then Coin's read into 240 MB.
    // Written elsewhere, so that the many changes of its writing never reach
    // the watched folder's queue.
    e2e::TemporaryDirectory staging;
    writeGzippedPoints(staging.file("scene.iv"), 20000000);
    std::filesystem::rename(staging.file("scene.iv"), run.directory.file("scene.iv"));
    const pid_t window = e2e::workingProcess(run.program.pid());
    pid_t trial = window;
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            trial = e2e::workingProcess(window);
            return trial != window && e2e::holdsOpen(trial, run.directory.file("scene.iv"));
        },
        e2e::Milliseconds(30000), e2e::Milliseconds(5)))
        << "no trial read of the save: " << run.program.standardError();
    ASSERT_EQ(::kill(trial, row.signal), 0);

    const std::string line = viewerName + ": scene.iv: " + row.reason + "\n";
    // The stall limit, and a busy machine.
    ASSERT_TRUE(e2e::waitUntil([&] { return run.program.standardError() == line; }, e2e::Milliseconds(60000)))
        << run.program.standardError();
    const e2e::Image kept = run.window.screenshot();
    EXPECT_EQ(e2e::countDifferentPixels(kept, run.firstPicture), 0) << e2e::saveArtifact(kept, "kept");
    renameOver(run.directory, "scene.iv", cube(green));
    waitUntilShownIn(run, green, "good_again");
    run.quitCleanly("Escape", line);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerWatchFaultySave, testing::ValuesIn(faultySaveCases), e2e::RowName());

// The box of boxSeenFrom at 6 units fills about 230 by 230 pixels of the
// window; from 16 units, about 80 by 80.
constexpr int nearDistance = 6;
constexpr int farDistance = 16;

TEST(SceneViewerWatch, UntouchedTheViewOfEachSaveIsTaken)
{
    ViewerRun run({"--watch", "box.wrl"}, "box.wrl",
                  [](e2e::TemporaryDirectory& folder) { folder.write("box.wrl", boxSeenFrom(nearDistance, red)); });
    const int nearPixels = pixelsOf(run.firstPicture, red);
    run.directory.write("box.wrl", boxSeenFrom(farDistance, blue));
    const e2e::Image saved = waitUntilShownIn(run, blue, "far");
    // (80 / 230)^2 is an eighth; a fit would fill about the same as near.
    EXPECT_LT(pixelsOf(saved, blue), nearPixels / 4) << e2e::saveArtifact(saved, "far");
    run.quitCleanly();
}

TEST(SceneViewerWatch, TheViewTheUserTurnedToIsKept)
{
    ViewerRun run({"--watch", "box.wrl"}, "box.wrl",
                  [](e2e::TemporaryDirectory& folder) { folder.write("box.wrl", boxSeenFrom(nearDistance, red)); });
    run.drag({320, 240}, {420, 200});
    const e2e::Image turned = run.still("turned");
    ASSERT_GT(e2e::countDifferentPixels(turned, run.firstPicture), 1000) << e2e::saveArtifact(turned, "turned");
    run.directory.write("box.wrl", boxSeenFrom(farDistance, blue));
    const e2e::Image saved = waitUntilShownIn(run, blue, "saved");
    // The same box from the same place: the same outline, whatever the
    // colour, but for llvmpipe's edge pixels.
    const std::vector<e2e::Blob> before = e2e::findBlobs(turned, lit);
    const std::vector<e2e::Blob> after = e2e::findBlobs(saved, lit);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty()) << e2e::saveArtifact(saved, "saved");
    EXPECT_NEAR(after[0].pixelCount, before[0].pixelCount, before[0].pixelCount / 50)
        << e2e::saveArtifact(turned, "turned") << e2e::saveArtifact(saved, "saved");
    run.quitCleanly();
}

TEST(SceneViewerWatch, ASpinUnderWayCountsAsMovedAndStops)
{
    ViewerRun run({"--watch", "box.wrl"}, "box.wrl",
                  [](e2e::TemporaryDirectory& folder) { folder.write("box.wrl", boxSeenFrom(nearDistance, red)); });
    const int nearPixels = pixelsOf(run.firstPicture, red);
    run.drag({320, 240}, {420, 240}, e2e::leftButton, "", true);
    e2e::PictureWait spinning = e2e::waitForChange(run.window, run.firstPicture);
    ASSERT_TRUE(spinning) << e2e::saveArtifact(spinning.image, "spinning");
    run.directory.write("box.wrl", boxSeenFrom(farDistance, blue));
    waitUntilShownIn(run, blue, "saved");
    const e2e::Image saved = run.still("saved");
    // Seen from near, not from the far Viewpoint: a box turned about its
    // vertical axis shows about as much as its front face.
    EXPECT_GT(pixelsOf(saved, blue), nearPixels / 2) << e2e::saveArtifact(saved, "saved");
    run.quitCleanly();
}

TEST(SceneViewerWatch, NothingIsDrawnWhileNothingChanges)
{
    ViewerRun run({"--watch", "scene.iv"}, "scene.iv",
                  [](e2e::TemporaryDirectory& folder) { folder.write("scene.iv", cube(red)); });
    const int framesAtFirst = run.frames.frames();
    // Measured over a span: nothing may happen in it.
    e2e::pause(e2e::Milliseconds(2000));
    EXPECT_EQ(run.frames.frames(), framesAtFirst);
    run.directory.write("scene.iv", cube(blue));
    waitUntilShownIn(run, blue, "saved");
    run.still("saved");
    const int framesAfterSave = run.frames.frames();
    e2e::pause(e2e::Milliseconds(2000));
    EXPECT_EQ(run.frames.frames(), framesAfterSave);
    run.quitCleanly();
}

} // namespace
