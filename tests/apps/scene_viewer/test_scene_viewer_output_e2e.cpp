// scene_viewer --output draws pictures without a window or an X display;
// the pictures are read back and set beside the window's own first view,
// shown on a display of its own for each test.

#include "HostileScenes.h"
#include "OffscreenDriver.h"
#include "ScaleModels.h"
#include "TestScenes.h"
#include "TexturedModels.h"
#include "ViewerRun.h"
#include "ViewpointModels.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The viewer names itself in its messages by the name it was started under.
const std::string viewerName = std::filesystem::path(SCENE_VIEWER_PROGRAM).filename().string();

ViewerEnd runToEnd(const std::string& display, const e2e::TemporaryDirectory& folder,
                   const std::vector<std::string>& arguments, std::optional<unsigned long> fileSizeLimit = {})
{
    e2e::ProgramOptions options = e2e::optionsIn(folder, arguments);
    options.display = display;
    options.fileSizeLimit = fileSizeLimit;
    return runToItsEnd(SCENE_VIEWER_PROGRAM, options);
}

// The viewer in an address space too small for what the scene asks Coin for.
ViewerEnd runShortOfMemory(const std::string& display, const e2e::TemporaryDirectory& folder,
                           const std::vector<std::string>& arguments)
{
    std::vector<std::string> limited = {"--as=" + std::to_string(shortageAddressSpace), "--", SCENE_VIEWER_PROGRAM};
    limited.insert(limited.end(), arguments.begin(), arguments.end());
    e2e::ProgramOptions options = e2e::optionsIn(folder, limited);
    options.display = display;
    return runToItsEnd("prlimit", options);
}

void expectSuccess(const ViewerEnd& run)
{
    EXPECT_EQ(run.status, 0) << run.standardError;
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.standardError, "");
}

void expectOneLine(const ViewerEnd& run, const std::string& line)
{
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.standardError, viewerName + ": " + line + "\n");
}

bool isPng(const std::string& path)
{
    return e2e::readFile(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

// A picture file the viewer wrote, checked to be a PNG of the size asked for.
e2e::Image pictureOf(const std::string& path, int width, int height)
{
    EXPECT_TRUE(isPng(path)) << path;
    const e2e::Image picture = e2e::Image::readPng(path);
    EXPECT_EQ(picture.width(), width) << path;
    EXPECT_EQ(picture.height(), height) << path;
    return picture;
}

// llvmpipe draws with several threads, which may settle a pixel on a
// triangle's edge either way; the same view drawn twice differs in a few
// such pixels at most.
constexpr int edgeTolerance = 8;
constexpr int edgePixels = 50;

bool nearlyTheSame(const e2e::Image& a, const e2e::Image& b)
{
    return e2e::countDifferentPixels(a, b, edgeTolerance) <= edgePixels;
}

struct FirstViewCase : e2e::NamedRow {
    // Writes the scene into the folder and gives its name.
    std::function<std::string(e2e::TemporaryDirectory&)> writeScene;
    int width;
    int height;
};

std::string writeViewpointInTransform(e2e::TemporaryDirectory& folder)
{
    folder.write("viewpoint.wrl", viewpointInTransform().text);
    return "viewpoint.wrl";
}

std::string writeTexturedCube(e2e::TemporaryDirectory& folder)
{
    writeImageFile(textureHalves(), folder.file("halves.png"));
    folder.write("textured.iv", inventorTexturedCube("halves.png"));
    return "textured.iv";
}

// Coin tessellates it through GLU as it draws.
std::string writeNurbsSurface(e2e::TemporaryDirectory& folder)
{
    folder.write("nurbs.iv", nurbsSurfaceGrid(6, "0.5"));
    return "nurbs.iv";
}

const FirstViewCase firstViewCases[] = {
    {"viewpoint_in_a_transform", writeViewpointInTransform, 640, 480},
    {"textured_cube_smaller", writeTexturedCube, 320, 240},
    {"nurbs_surface", writeNurbsSurface, 320, 240},
};

class SceneViewerOutput : public testing::TestWithParam<FirstViewCase> {};

// The window draws without antialiasing: so does a picture of --antialias 0.
TEST_P(SceneViewerOutput, DrawsTheWindowsFirstViewWithoutAWindowOrADisplay)
{
    const FirstViewCase& row = GetParam();
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    const std::string scene = row.writeScene(folder);
    const std::string size = std::to_string(row.width) + "x" + std::to_string(row.height);
    const std::vector<std::string> arguments = {"--output", "shot.png", "--antialias", "0", "--size", size, scene};

    const ViewerEnd withoutDisplay = runViewerWithoutDisplay(folder, arguments);
    expectSuccess(withoutDisplay);
    EXPECT_EQ(withoutDisplay.standardError.find("glxglue"), std::string::npos) << withoutDisplay.standardError;
    const e2e::Image picture = pictureOf(folder.file("shot.png"), row.width, row.height);
    // With a display there, it is not used: no window is made on it.
    e2e::WindowCreationWatch watch(display.name());
    std::vector<std::string> again = arguments;
    again.push_back("--force");
    expectSuccess(runToEnd(display.name(), folder, again));
    EXPECT_EQ(watch.createdWindows(), 0);
    EXPECT_TRUE(nearlyTheSame(picture, pictureOf(folder.file("shot.png"), row.width, row.height)));

    e2e::StartedProgram window(display, SCENE_VIEWER_PROGRAM, scene,
                               e2e::optionsIn(folder, {"-geometry", size + "+0+0", scene}));
    const e2e::Image windowPicture = window.firstPicture();
    EXPECT_TRUE(nearlyTheSame(picture, windowPicture))
        << e2e::countDifferentPixels(picture, windowPicture, edgeTolerance) << " pixels differ; "
        << e2e::saveArtifact(picture, "output") << "; " << e2e::saveArtifact(windowPicture, "window");
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerOutput, testing::ValuesIn(firstViewCases), e2e::RowName());

// Coin reads a VRML ImageTexture's image only once a frame needs it, and the
// window shows it from a later frame on; the one frame of a picture has it.
TEST(SceneViewerOutput, AVrmlImageTextureIsInThePicture)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    writeImageFile(textureHalves(), folder.file("halves.png"));
    folder.write("textured.wrl", vrml2TexturedCube("halves.png"));
    expectSuccess(runToEnd(display.name(), folder, {"--output", "shot.png", "textured.wrl"}));
    const e2e::Image picture = pictureOf(folder.file("shot.png"), 640, 480);
    e2e::PicturesOnFailure pictures;
    pictures.keep("output", picture);
    EXPECT_GT(e2e::countPixels(picture, e2e::dominant(0, 60)), 10000) << "the red half";
    EXPECT_GT(e2e::countPixels(picture, e2e::dominant(2, 60)), 10000) << "the blue half";
}

TEST(SceneViewerOutputFiles, AnExistingNameIsLeftAloneWithoutForceAndReplacedWithIt)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", inventorScene());
    const std::string shot = folder.write("shot.png", "an older file");
    expectOneLine(runToEnd(display.name(), folder, {"--output", "shot.png", "scene.iv"}),
                  "shot.png: exists; --force replaces it");
    EXPECT_EQ(e2e::readFile(shot), "an older file");

    expectSuccess(runToEnd(display.name(), folder, {"--output", "shot.png", "--force", "scene.iv"}));
    pictureOf(shot, 640, 480);
}

TEST(SceneViewerOutputFiles, ASymbolicLinkAtTheNameIsNeverWrittenThrough)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", inventorScene());
    const std::string target = folder.write("target", "the link's file");
    const std::string shot = folder.file("shot.png");
    std::filesystem::create_symlink("target", shot);
    expectOneLine(runToEnd(display.name(), folder, {"--output", "shot.png", "scene.iv"}),
                  "shot.png: exists; --force replaces it");
    EXPECT_TRUE(std::filesystem::is_symlink(shot));

    // The link itself is replaced.
    expectSuccess(runToEnd(display.name(), folder, {"--force", "--output", "shot.png", "scene.iv"}));
    EXPECT_FALSE(std::filesystem::is_symlink(shot));
    pictureOf(shot, 640, 480);
    EXPECT_EQ(e2e::readFile(target), "the link's file");
}

TEST(SceneViewerOutputFiles, AFailedWriteLeavesNoPartOfAPictureAndTheOldOneAsItWas)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", inventorScene());
    // Far less than the picture needs.
    constexpr unsigned long fileSizeLimit = 512;
    expectOneLine(runToEnd(display.name(), folder, {"--output", "shot.png", "scene.iv"}, fileSizeLimit),
                  "shot.png: File too large");
    EXPECT_FALSE(e2e::fileExists(folder.file("shot.png")));

    const std::string shot = folder.write("shot.png", "an older file");
    expectOneLine(runToEnd(display.name(), folder, {"--output", "shot.png", "--force", "scene.iv"}, fileSizeLimit),
                  "shot.png: File too large");
    EXPECT_EQ(e2e::readFile(shot), "an older file");
    // Nor is the new file that was to replace it left beside it.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"scene.iv", "shot.png"}));
}

struct ShortageCase : e2e::NamedRow {
    std::vector<std::string> arguments;
    // Files of these names are there before the run, and stay as they were.
    std::vector<std::string> older;
};

const ShortageCase shortageCases[] = {
    {"one_picture", {"--output", "shot.png", "scene.iv"}, {}},
    {"one_picture_replacing", {"--output", "shot.png", "--force", "scene.iv"}, {"shot.png"}},
    {"turntable", {"--output", "spin", "--turntable", "3", "scene.iv"}, {}},
    {"turntable_replacing", {"--output", "spin", "--turntable", "2", "--force", "scene.iv"}, {"spin-001.png"}},
};

class SceneViewerOutputShortage : public testing::TestWithParam<ShortageCase> {};

// A shortage ends the viewer at once, while it makes a picture: one of 8000 by
// 8000 pixels needs more than the address space leaves it.
TEST_P(SceneViewerOutputShortage, LeavesNoPartOfAPictureAndTheOldOnesAsTheyWere)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's operator new reports an allocation it cannot make and ends the process "
                    "itself, without calling the program's new handler";
#endif
    const ShortageCase& row = GetParam();
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", "#Inventor V2.1 ascii\n\nSeparator { Cube { } }\n");
    std::vector<std::string> expected = {"scene.iv"};
    for (const std::string& name : row.older) {
        folder.write(name, "an older file");
        expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> arguments = {"--size", "8000x8000"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    expectOneLine(runShortOfMemory(display.name(), folder, arguments), "scene.iv: not enough memory to show scene.iv");
    EXPECT_EQ(folder.names(), expected);
    for (const std::string& name : row.older) {
        EXPECT_EQ(e2e::readFile(folder.file(name)), "an older file") << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerOutputShortage, testing::ValuesIn(shortageCases), e2e::RowName());

// --force replaces a file, or a symbolic link itself; anything else at the
// name is left as it is, as a name that is taken without --force.
struct NotAFileCase : e2e::NamedRow {
    // Makes it at the path given; false when this test may not.
    std::function<bool(const std::string&)> make;
    std::filesystem::file_type type;
    // What the line says it is.
    std::string kind;
};

bool makeFolder(const std::string& path)
{
    return std::filesystem::create_directory(path);
}

bool makeFifo(const std::string& path)
{
    return mkfifo(path.c_str(), 0600) == 0;
}

// A socket's name stays after the socket is closed.
bool makeSocket(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::strcpy(address.sun_path, path.c_str());
    const int socketDescriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = bind(socketDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socketDescriptor);
    return bound;
}

// A device node of its own, as /dev/full is: only root may make one.
bool makeDevice(const std::string& path)
{
    return mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
}

const NotAFileCase notAFileCases[] = {
    {"folder", makeFolder, std::filesystem::file_type::directory, "a folder"},
    {"fifo", makeFifo, std::filesystem::file_type::fifo, "a FIFO"},
    {"socket", makeSocket, std::filesystem::file_type::socket, "a socket"},
    {"device", makeDevice, std::filesystem::file_type::character, "a device"},
};

class SceneViewerOutputForce : public testing::TestWithParam<NotAFileCase> {};

TEST_P(SceneViewerOutputForce, LeavesWhatIsNoFileNorLinkAndWritesNothing)
{
    const NotAFileCase& row = GetParam();
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", inventorScene());
    if (!row.make(folder.file("shot.png")) || !row.make(folder.file("spin-001.png"))) {
        GTEST_SKIP() << "cannot make " << row.kind << " here: " << std::strerror(errno);
    }
    const std::string reason = ": is " + row.kind + "; --force replaces only files and symbolic links";
    expectOneLine(runToEnd(display.name(), folder, {"--output", "shot.png", "--force", "scene.iv"}),
                  "shot.png" + reason);
    expectOneLine(runToEnd(display.name(), folder, {"--output", "spin", "--turntable", "3", "--force", "scene.iv"}),
                  "spin-001.png" + reason);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"scene.iv", "shot.png", "spin-001.png"}));
    for (const char* name : {"shot.png", "spin-001.png"}) {
        EXPECT_EQ(std::filesystem::symlink_status(folder.file(name)).type(), row.type) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerOutputForce, testing::ValuesIn(notAFileCases), e2e::RowName());

// The link is what has the name; the device it leads to is never opened.
TEST(SceneViewerOutputFiles, ForceReplacesALinkToADeviceAndLeavesTheDevice)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", inventorScene());
    const std::string shot = folder.file("shot.png");
    std::filesystem::create_symlink("/dev/null", shot);
    expectSuccess(runToEnd(display.name(), folder, {"--output", "shot.png", "--force", "scene.iv"}));
    EXPECT_EQ(std::filesystem::symlink_status(shot).type(), std::filesystem::file_type::regular);
    pictureOf(shot, 640, 480);
    EXPECT_EQ(std::filesystem::status("/dev/null").type(), std::filesystem::file_type::character);
}

TEST(SceneViewerOutputFiles, ASceneThatCannotBeReadGivesOneLineAndNoPicture)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    folder.write("garbage.iv", garbage());
    for (const char* scene : {"garbage.iv", "missing.iv"}) {
        const ViewerEnd run = runToEnd(display.name(), folder, {"--output", "shot.png", scene});
        EXPECT_EQ(run.status, 1) << scene;
        EXPECT_EQ(run.standardError.rfind(viewerName + ": " + scene + ": ", 0), 0u) << run.standardError;
        EXPECT_EQ(e2e::countLines(run.standardError, run.standardError.substr(0, run.standardError.find('\n'))), 1)
            << run.standardError;
        EXPECT_FALSE(e2e::fileExists(folder.file("shot.png"))) << scene;
    }
}

// The pictures print nothing: standard output may well be closed.
TEST(SceneViewerOutputFiles, AClosedStandardOutputIsNoFailure)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", inventorScene());
    e2e::ProgramOptions options = e2e::optionsIn(folder, {"--output", "shot.png", "scene.iv"});
    options.display = display.name();
    options.standardOutputClosed = true;
    expectSuccess(runToItsEnd(SCENE_VIEWER_PROGRAM, options));
    pictureOf(folder.file("shot.png"), 640, 480);
}

struct EndedWhileReadingCase : e2e::NamedRow {
    // Sent to the process the user started, or else to the working child.
    bool toTheViewer;
    int signal;
};

const EndedWhileReadingCase endedWhileReadingCases[] = {
    {"crash", false, SIGSEGV},
    {"interrupt", true, SIGINT},
};

class SceneViewerOutputEnded : public testing::TestWithParam<EndedWhileReadingCase> {};

// The temporaries are made before the scene file is read; a working child
// that dies cannot remove them, so the viewer that watched it does.
TEST_P(SceneViewerOutputEnded, WhileReadingLeavesNoTemporaryAndTheOldPicture)
{
    const EndedWhileReadingCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    // Read for a second or more.
    writeGzippedPoints(folder.file("points.iv.gz"), 8000000);
    folder.write("shot.png", "an older file");
    e2e::ProgramOptions options = e2e::optionsIn(folder, {"--output", "shot.png", "--force", "points.iv.gz"});
    options.unsetEnvironment = {"DISPLAY"};
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, options);
    const pid_t working = workingChildReading(viewer, folder.file("points.iv.gz"));
    ASSERT_NE(working, -1) << viewer.describeEnd();
    if (row.toTheViewer) {
        viewer.sendSignal(row.signal);
    } else {
        ASSERT_EQ(kill(working, row.signal), 0);
    }
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(30000)));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"points.iv.gz", "shot.png"}));
    EXPECT_EQ(e2e::readFile(folder.file("shot.png")), "an older file");
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerOutputEnded, testing::ValuesIn(endedWhileReadingCases), e2e::RowName());

// No X server listens at :9999; none is needed.
TEST(SceneViewerOutputFiles, APictureNeedsNoXServer)
{
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", inventorScene());
    expectSuccess(runToEnd(":9999", folder, {"--output", "shot.png", "scene.iv"}));
    expectSuccess(runViewerWithoutDisplay(folder, {"--output", "shot.png", "--force", "scene.iv"}));
    e2e::PicturesOnFailure pictures;
    pictures.keep("output", pictureOf(folder.file("shot.png"), 640, 480));
    EXPECT_GT(e2e::countPixels(e2e::Image::readPng(folder.file("shot.png")), e2e::isNot(e2e::near({0, 0, 0}, 8))),
              10000);
}

// The picture's process compiles its shaders under the system call filter,
// which refuses Mesa a new file for each: the cache of a fresh home must
// hold them all the same, or every picture compiles them again.
TEST(SceneViewerOutputFiles, MesaKeepsThePicturesShadersInItsCache)
{
    if (std::getenv("MESA_SHADER_CACHE_DISABLE") != nullptr) {
        GTEST_SKIP() << "Mesa's shader cache is off here";
    }
    if (!offscreenDriver().compilesShaders()) {
        GTEST_SKIP() << "the driver compiles no shaders to cache";
    }
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", inventorScene());
    const std::string cache = folder.file("cache");
    std::filesystem::create_directory(cache);
    expectSuccess(runViewerWithoutDisplay(folder, {"--output", "shot.png", "scene.iv"}, {{"XDG_CACHE_HOME", cache}}));
    // Mesa makes its index, of a fixed size, whether it caches or not.
    std::uintmax_t cached = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(cache)) {
        if (entry.is_regular_file() && entry.path().filename() != "index") {
            cached += entry.file_size();
        }
    }
    EXPECT_GT(cached, 1000u);
}

// A camera saved in the file keeps Inventor's default clipping planes, the
// far one 10 units away: the picture is drawn with planes fitted to the
// scene, as the window's frames are.
TEST(SceneViewerOutputFiles, AFilesOwnCameraShowsWhatLiesPastItsSavedFarPlane)
{
    e2e::TemporaryDirectory folder;
    folder.write("far.iv",
                 "#Inventor V2.1 ascii\nSeparator { PerspectiveCamera { position 0 0 20 focalDistance 20 }\n"
                 "Material { diffuseColor 1 0 0 } Cube { } }\n");
    expectSuccess(runViewerWithoutDisplay(folder, {"--output", "shot.png", "--antialias", "0", "far.iv"}));
    const e2e::Image picture = pictureOf(folder.file("shot.png"), 640, 480);
    const auto red = [](e2e::Rgb colour) { return colour.r > 100 && colour.g < 40 && colour.b < 40; };
    EXPECT_GT(e2e::countPixels(picture, red), 1000) << e2e::saveArtifact(picture, "far");
}

// With no EGL driver to be found (GLVND's loader looks in that file alone),
// no context can be made.
TEST(SceneViewerOutputFiles, WithoutOpenGLOneLineAndNoPicture)
{
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", inventorScene());
    expectOneLine(runViewerWithoutDisplay(folder, {"--output", "shot.png", "scene.iv"},
                                          {{"__EGL_VENDOR_LIBRARY_FILENAMES", folder.file("no-such-driver.json")}}),
                  "cannot make a picture: no OpenGL without a display: EGL offers neither Mesa's surfaceless "
                  "platform nor a device");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"scene.iv"});
}

struct PictureSizeCase : e2e::NamedRow {
    std::string size;
    // Empty for a picture made.
    std::string line;
};

// llvmpipe draws up to 16384 pixels a side.
const PictureSizeCase pictureSizeCases[] = {
    {"widest", "16384x2", ""},
    {"tallest", "2x16384", ""},
    {"too_wide", "16385x2", "shot.png: cannot make a picture of 16385x2: this OpenGL draws at most 16384x16384"},
    {"too_tall", "2x65536", "shot.png: cannot make a picture of 2x65536: this OpenGL draws at most 16384x16384"},
};

class SceneViewerOutputSize : public testing::TestWithParam<PictureSizeCase> {};

TEST_P(SceneViewerOutputSize, GoesAsFarAsTheDriverDraws)
{
    const PictureSizeCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", inventorScene());
    const ViewerEnd run = runViewerWithoutDisplay(folder, {"--output", "shot.png", "--size", row.size, "scene.iv"});
    if (row.line.empty()) {
        expectSuccess(run);
        const std::size_t cross = row.size.find('x');
        pictureOf(folder.file("shot.png"), std::stoi(row.size.substr(0, cross)), std::stoi(row.size.substr(cross + 1)));
    } else {
        expectOneLine(run, row.line);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"scene.iv"});
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerOutputSize, testing::ValuesIn(pictureSizeCases), e2e::RowName());

// A square turned a little, in its own colour unlit, on black: without
// antialiasing every pixel is one or the other.
const std::string tiltedSquare = "#Inventor V2.1 ascii\n\nSeparator { LightModel { model BASE_COLOR }\n"
                                 "BaseColor { rgb 1 0 0 } Rotation { rotation 0 0 1 0.3 } Cube { depth 0.01 } }\n";

// Neither black nor the square's red, nor near them.
bool blended(e2e::Rgb colour)
{
    return colour.g < 24 && colour.b < 24 && colour.r > 48 && colour.r < 208;
}

// Whether the hard-edged picture changes colour within a pixel of (x, y).
bool nearAnEdge(const e2e::Image& hard, int x, int y)
{
    const e2e::Rgb here = hard.at(x, y);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (hard.contains({x + dx, y + dy}) && e2e::colourDistance(hard.at(x + dx, y + dy), here) > 64) {
                return true;
            }
        }
    }
    return false;
}

struct AntialiasCase : e2e::NamedRow {
    std::vector<std::string> options;
    bool smooth;
};

const AntialiasCase antialiasCases[] = {
    {"by_default", {}, true},
    {"two_samples", {"--antialias", "2"}, true},
    // llvmpipe offers 4 at most: more gives those.
    {"more_than_the_driver_offers", {"--antialias", "16"}, true},
    {"off", {"--antialias", "0"}, false},
};

class SceneViewerOutputAntialias : public testing::TestWithParam<AntialiasCase> {};

TEST_P(SceneViewerOutputAntialias, BlendsTheEdgePixelsAndNothingElse)
{
    const AntialiasCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    folder.write("square.iv", tiltedSquare);
    expectSuccess(runViewerWithoutDisplay(
        folder, {"--output", "hard.png", "--antialias", "0", "--background", "black", "square.iv"}));
    std::vector<std::string> arguments = {"--output", "shot.png", "--background", "black", "square.iv"};
    arguments.insert(arguments.end(), row.options.begin(), row.options.end());
    expectSuccess(runViewerWithoutDisplay(folder, arguments));
    const e2e::Image hard = pictureOf(folder.file("hard.png"), 640, 480);
    const e2e::Image picture = pictureOf(folder.file("shot.png"), 640, 480);
    e2e::PicturesOnFailure pictures;
    pictures.keep("hard", hard);
    pictures.keep("output", picture);

    // The square's edges cross some 1300 rows and columns; at most one pixel
    // of each is left between black and red (about 690 here, on llvmpipe).
    EXPECT_EQ(e2e::countPixels(hard, blended), 0);
    // A driver of one sample a pixel (softpipe) draws the hard edges asked
    // for more.
    if (row.smooth && offscreenDriver().multisamples()) {
        EXPECT_GT(e2e::countPixels(picture, blended), 400);
    } else {
        EXPECT_EQ(e2e::countPixels(picture, blended), 0);
    }
    int awayFromEdges = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (e2e::colourDistance(picture.at(x, y), hard.at(x, y)) > edgeTolerance && !nearAnEdge(hard, x, y)) {
                ++awayFromEdges;
            }
        }
    }
    EXPECT_EQ(awayFromEdges, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerOutputAntialias, testing::ValuesIn(antialiasCases), e2e::RowName());

// The turntable's pictures are of the robot arm beside its cabinet, which
// looks different from every side, and small.
const std::string turntableSize = "160x120";

TEST(SceneViewerTurntable, WritesEveryStepOfAFullTurnFromTheFirstView)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", robotArmScene());
    expectSuccess(runToEnd(display.name(), folder,
                           {"--output", "spin", "--turntable", "6", "--size", turntableSize, "scene.iv"}));
    expectSuccess(runToEnd(display.name(), folder, {"--output", "first.png", "--size", turntableSize, "scene.iv"}));

    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"first.png", "scene.iv", "spin-000.png", "spin-001.png", "spin-002.png",
                                        "spin-003.png", "spin-004.png", "spin-005.png"}));

    e2e::PicturesOnFailure pictures;
    std::vector<e2e::Image> steps;
    for (int step = 0; step < 6; ++step) {
        const std::string name = "spin-00" + std::to_string(step);
        steps.push_back(pictureOf(folder.file(name + ".png"), 160, 120));
        pictures.keep(name, steps.back());
    }
    EXPECT_TRUE(nearlyTheSame(steps.front(), e2e::Image::readPng(folder.file("first.png"))));
    for (std::size_t step = 1; step < steps.size(); ++step) {
        EXPECT_FALSE(nearlyTheSame(steps[step - 1], steps[step])) << "steps " << step - 1 << " and " << step;
    }
}

TEST(SceneViewerTurntable, TheSameAngleGivesTheSamePicture)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", robotArmScene());
    expectSuccess(runToEnd(display.name(), folder,
                           {"--output", "quarters", "--turntable", "4", "--size", turntableSize, "scene.iv"}));
    expectSuccess(runToEnd(display.name(), folder,
                           {"--output", "halves", "--turntable", "2", "--size", turntableSize, "scene.iv"}));
    const e2e::Image half = e2e::Image::readPng(folder.file("halves-001.png"));
    const e2e::Image twoQuarters = e2e::Image::readPng(folder.file("quarters-002.png"));
    EXPECT_TRUE(nearlyTheSame(half, twoQuarters))
        << e2e::saveArtifact(half, "half") << "; " << e2e::saveArtifact(twoQuarters, "two-quarters");
    EXPECT_FALSE(nearlyTheSame(half, e2e::Image::readPng(folder.file("quarters-001.png"))));
}

TEST(SceneViewerTurntable, OneNameTakenWritesNothingWithoutForce)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", robotArmScene());
    folder.write("spin-002.png", "an older file");
    expectOneLine(
        runToEnd(display.name(), folder, {"--output", "spin", "--turntable", "4", "--size", turntableSize, "scene.iv"}),
        "spin-002.png: exists; --force replaces it");
    for (const char* name : {"spin-000.png", "spin-001.png", "spin-003.png"}) {
        EXPECT_FALSE(e2e::fileExists(folder.file(name))) << name;
    }
    EXPECT_EQ(e2e::readFile(folder.file("spin-002.png")), "an older file");

    expectSuccess(runToEnd(display.name(), folder,
                           {"--output", "spin", "--turntable", "4", "--size", turntableSize, "--force", "scene.iv"}));
    for (const char* name : {"spin-000.png", "spin-001.png", "spin-002.png", "spin-003.png"}) {
        pictureOf(folder.file(name), 160, 120);
    }
}

// A file-size limit that the first views' pictures, of the background
// alone, fit in and the third, of the noise, does not: the turntable fails
// at its third step.
constexpr unsigned long noisePictureTooLarge = 8192;

TEST(SceneViewerTurntable, AStepThatCannotBeWrittenLeavesNoPictureOfTheTurn)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    folder.write("scene.iv", noiseFacingAwayScene());
    const std::vector<std::string> turn = {"--output", "spin", "--turntable", "4", "--size", turntableSize, "scene.iv"};
    expectOneLine(runToEnd(display.name(), folder, turn, noisePictureTooLarge), "spin-002.png: File too large");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"scene.iv"});

    // Nor does it replace any of the pictures there.
    const std::vector<std::string> older = {"spin-000.png", "spin-001.png", "spin-002.png", "spin-003.png"};
    for (const std::string& name : older) {
        folder.write(name, "an older file");
    }
    std::vector<std::string> replacing = turn;
    replacing.push_back("--force");
    expectOneLine(runToEnd(display.name(), folder, replacing, noisePictureTooLarge), "spin-002.png: File too large");
    std::vector<std::string> expected = older;
    expected.insert(expected.begin(), "scene.iv");
    EXPECT_EQ(folder.names(), expected);
    for (const std::string& name : older) {
        EXPECT_EQ(e2e::readFile(folder.file(name)), "an older file") << name;
    }
}

} // namespace
