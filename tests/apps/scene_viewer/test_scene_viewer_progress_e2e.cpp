#include "TestScenes.h"

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string viewerName = std::filesystem::path(SCENE_VIEWER_PROGRAM).filename().string();
const std::string largeFile = "large.iv";

// About 35 MB: one and a half seconds of Coin's read alone in the normal
// build, more in the sanitizer build.
std::string largeScene()
{
    return manyPointsScene(5000000);
}

struct ProgressStep {
    std::string pass;
    int percent;
};

// The progress lines in what the viewer wrote on its terminal, each ended
// by the carriage return that rewrites it or by the end, and padded with
// spaces and backspaces over a longer line before it.
std::vector<ProgressStep> progressSteps(const std::string& output, const std::string& fileName)
{
    const std::string start = viewerName + ": " + fileName + ": ";
    const std::regex step(R"((checking|reading) [0-9]+\.[0-9] of [0-9]+\.[0-9] MB \(([0-9]+) %\))");
    std::vector<ProgressStep> steps;
    for (std::size_t at = 0; at < output.size();) {
        const std::size_t end = std::min(output.find_first_of("\r\n", at), output.size());
        std::string part = output.substr(at, end - at);
        part.erase(part.find_last_not_of(" \b") + 1);
        std::smatch match;
        if (part.rfind(start, 0) == 0
            && std::regex_match(part.cbegin() + static_cast<std::ptrdiff_t>(start.size()), part.cend(), match, step)) {
            steps.push_back({match[1], std::stoi(match[2])});
        }
        at = end + 1;
    }
    return steps;
}

// Checking first, then reading, neither going back.
void expectProgressForward(const std::vector<ProgressStep>& steps, const std::string& output)
{
    ASSERT_FALSE(steps.empty()) << "no progress line in:\n" << output;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const ProgressStep& before = steps[i - 1];
        const ProgressStep& step = steps[i];
        EXPECT_FALSE(before.pass == "reading" && step.pass == "checking") << i << " in:\n" << output;
        if (before.pass == step.pass) {
            EXPECT_GE(step.percent, before.percent) << i << " in:\n" << output;
        }
    }
}

bool redPixel(e2e::Rgb c)
{
    return c.r > 100 && c.g * 2 < c.r && c.b * 2 < c.r;
}

// The square fills the middle of the window, about as wide as it is high.
void expectTheSquare(const e2e::Image& picture)
{
    const auto blobs = e2e::findBlobs(picture, redPixel);
    ASSERT_FALSE(blobs.empty()) << e2e::saveArtifact(picture, "first");
    const e2e::Rect& square = blobs[0].bounds;
    EXPECT_GT(square.width, picture.width() / 3) << e2e::saveArtifact(picture, "first");
    EXPECT_NEAR(square.width, square.height, 4) << e2e::saveArtifact(picture, "first");
    EXPECT_NEAR(blobs[0].centroidX, picture.width() / 2.0, 4) << e2e::saveArtifact(picture, "first");
    EXPECT_NEAR(blobs[0].centroidY, picture.height() / 2.0, 4) << e2e::saveArtifact(picture, "first");
}

TEST(SceneViewerProgressE2e, ALargeFileShowsHowFarItIsReadUntilTheWindowOpens)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory;
    directory.write(largeFile, largeScene());
    e2e::PseudoTerminal terminal;
    e2e::ProgramOptions options = e2e::optionsIn(directory, {largeFile});
    options.standardErrorDevice = terminal.devicePath();
    e2e::StartedProgram viewer(display, SCENE_VIEWER_PROGRAM, largeFile, options);
    const e2e::Image& first = viewer.firstPicture();

    // Written before the window was made, so all there by now.
    const std::string output = terminal.output();
    expectProgressForward(progressSteps(output, largeFile), output);
    EXPECT_EQ(terminal.screenRows(), std::vector<std::string>{}) << output;
    expectTheSquare(first);

    viewer.input().moveTo({first.width() / 2, first.height() / 2});
    viewer.input().key("Escape");
    ASSERT_TRUE(viewer.program().waitForExit(e2e::Milliseconds(10000)));
    EXPECT_EQ(viewer.program().exitStatus(), 0) << viewer.program().describeEnd();
    EXPECT_EQ(terminal.output(), output);
}

// Several files are read one after the other, each with its own line, gone
// before the next file's.
TEST(SceneViewerProgressE2e, EachOfSeveralFilesShowsItsOwnLineInTurn)
{
    e2e::TemporaryDirectory directory;
    directory.write("first.iv", largeScene());
    directory.write("second.iv", largeScene());
    e2e::PseudoTerminal terminal;
    e2e::ProgramOptions options = e2e::optionsIn(directory, {"--info", "first.iv", "second.iv"});
    options.standardErrorDevice = terminal.devicePath();
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, options);
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(60000)));
    EXPECT_EQ(viewer.exitStatus(), 0) << viewer.describeEnd();
    EXPECT_EQ(viewer.outputLines().size(), 2u) << viewer.standardOutput();

    const std::string output = terminal.output();
    expectProgressForward(progressSteps(output, "first.iv"), output);
    expectProgressForward(progressSteps(output, "second.iv"), output);
    EXPECT_LT(output.rfind(viewerName + ": first.iv: "), output.find(viewerName + ": second.iv: ")) << output;
    EXPECT_EQ(terminal.screenRows(), std::vector<std::string>{}) << output;
}

// A named pipe that the test reads: standard error as it is when the
// viewer's messages go to another program.
class ErrorPipe {
public:
    explicit ErrorPipe(const std::string& path)
        : path_(path)
    {
        if (mkfifo(path.c_str(), 0600) != 0) {
            throw std::runtime_error("cannot make " + path);
        }
        // Open first, so that the viewer's open for writing does not wait.
        reader_ = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    }
    ~ErrorPipe() { close(reader_); }
    ErrorPipe(const ErrorPipe&) = delete;
    ErrorPipe& operator=(const ErrorPipe&) = delete;

    const std::string& path() const { return path_; }
    std::string text()
    {
        char buffer[4096];
        for (ssize_t got = 0; (got = read(reader_, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR);) {
            text_.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        }
        return text_;
    }

private:
    std::string path_;
    int reader_ = -1;
    std::string text_;
};

TEST(SceneViewerProgressE2e, NothingIsWrittenWhenStandardErrorIsNoTerminal)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory;
    directory.write(largeFile, largeScene());
    ErrorPipe errors(directory.file("errors"));
    e2e::ProgramOptions options = e2e::optionsIn(directory, {largeFile});
    options.standardErrorDevice = errors.path();
    e2e::StartedProgram viewer(display, SCENE_VIEWER_PROGRAM, largeFile, options);
    const e2e::Image& first = viewer.firstPicture();
    expectTheSquare(first);
    viewer.input().moveTo({first.width() / 2, first.height() / 2});
    viewer.input().key("Escape");
    ASSERT_TRUE(viewer.program().waitForExit(e2e::Milliseconds(10000)));
    EXPECT_EQ(viewer.program().exitStatus(), 0) << viewer.program().describeEnd();
    EXPECT_EQ(errors.text(), "");
}

TEST(SceneViewerProgressE2e, AFileThatFailsLateEndsWithItsOneLineAloneOnTheTerminal)
{
    e2e::TemporaryDirectory directory;
    std::string scene = largeScene();
    const std::size_t badNode = scene.rfind('}');
    scene.insert(badNode, "Cubicle { } ");
    const auto line = std::count(scene.begin(), scene.begin() + static_cast<std::ptrdiff_t>(badNode), '\n') + 1;
    directory.write(largeFile, scene);
    e2e::PseudoTerminal terminal;
    e2e::ProgramOptions options = e2e::optionsIn(directory, {largeFile});
    options.standardErrorDevice = terminal.devicePath();
    // No X server listens there: the viewer ends before it needs one.
    options.environment["DISPLAY"] = ":9999";
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, options);
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(60000)));
    EXPECT_EQ(viewer.exitStatus(), 1) << viewer.describeEnd();

    const std::string output = terminal.output();
    expectProgressForward(progressSteps(output, largeFile), output);
    EXPECT_EQ(terminal.screenRows(),
              std::vector<std::string>{viewerName + ": " + largeFile + ": cannot be read: line " + std::to_string(line)
                                       + ": Node type ``Cubicle'' not recognized."})
        << output;
}

} // namespace
