// The viewer works in a child process under the watch of the process that
// was started (Supervision.h): whatever ends the child, or stops its
// progress, ends the viewer with one line that names the file and status 1.
// The faults are this test's own signals to the working child, so that each
// case keeps its meaning whatever files the viewer's checks come to refuse.
// AddressSanitizer leaves SIGABRT and SIGILL to the kernel, as a plain build
// does.

#include "HostileScenes.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

namespace {

const std::string viewerName = std::filesystem::path(SCENE_VIEWER_PROGRAM).filename().string();

// Read for several seconds (a few hundred milliseconds of the scan, then
// Coin's read into about 240 MB), from a file of a few hundred kilobytes.
constexpr std::size_t pointsReadForSeconds = 20000000;
const std::string pointsFile = "points.iv.gz";

enum class When {
    // While the working child holds the scene file open.
    reading,
    // Once the first frame is on the screen.
    shown,
};

struct SupervisedFaultCase : e2e::NamedRow {
    When when;
    int signal;
    // What the line says after "scene_viewer: FILE: ".
    std::string reason;
};

const SupervisedFaultCase supervisedFaultCases[] = {
    {{"crash_while_reading"}, When::reading, SIGABRT, "cannot be shown: reading it crashed the scene reader (aborted)"},
    {{"crash_once_shown"}, When::shown, SIGILL, "drawing it crashed the viewer (illegal instruction)"},
    // Stopped, the child sends no more progress: a hang.
    {{"stall_while_reading"}, When::reading, SIGSTOP, "cannot be shown: reading it stalled (no progress for 20 s)"},
};

// The stall limit, the sanitizer build's slower read, and a busy machine.
constexpr e2e::Milliseconds bound{90000};

class SceneViewerSupervisedFault : public testing::TestWithParam<SupervisedFaultCase> {};

TEST_P(SceneViewerSupervisedFault, EndsWithOneLineAboutTheFileAndStatus1)
{
    const SupervisedFaultCase& row = GetParam();
    e2e::TemporaryDirectory folder;
    e2e::VirtualDisplay display;
    e2e::ProgramOptions options;
    options.workingDirectory = folder.path();
    std::string file;
    std::optional<e2e::StartedProgram> started;
    std::optional<e2e::Program> reading;
    e2e::Program* viewer = nullptr;
    if (row.when == When::reading) {
        file = pointsFile;
        writeGzippedPoints(folder.file(file), pointsReadForSeconds);
        options.arguments = {file};
        options.display = display.name();
        reading.emplace(SCENE_VIEWER_PROGRAM, options);
        viewer = &*reading;
        ASSERT_TRUE(e2e::waitUntil(
            [&] {
                const pid_t working = e2e::workingProcess(viewer->pid());
                return working != viewer->pid() && e2e::holdsOpen(working, folder.file(file));
            },
            e2e::Milliseconds(30000), e2e::Milliseconds(5)))
            << "the working child never read " << file << ": " << viewer->describeEnd();
    } else {
        file = "viewer_default.iv";
        started.emplace(display, SCENE_VIEWER_PROGRAM, file, options);
        started->firstPicture();
        viewer = &started->program();
    }
    const pid_t working = e2e::workingProcess(viewer->pid());
    ASSERT_NE(working, viewer->pid()) << "no working child";
    ASSERT_EQ(::kill(working, row.signal), 0);

    ASSERT_TRUE(viewer->waitForExit(bound)) << "still running";
    EXPECT_TRUE(viewer->exited()) << viewer->describeEnd();
    EXPECT_EQ(viewer->exitStatus(), 1) << viewer->describeEnd();
    EXPECT_EQ(viewer->standardError(), viewerName + ": " + file + ": " + row.reason + "\n");
    EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(working) + "/exe")) << "the child is left";
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerSupervisedFault, testing::ValuesIn(supervisedFaultCases), e2e::RowName());

// A signal that asks the viewer to end reaches the working child, and the
// viewer ends by it, as an unwatched program would; a watcher killed
// outright takes its child with it.
struct EndingSignalCase : e2e::NamedRow {
    int signal;
};

const EndingSignalCase endingSignalCases[] = {
    {{"terminate"}, SIGTERM},
    {{"interrupt"}, SIGINT},
    {{"hang_up"}, SIGHUP},
    {{"kill"}, SIGKILL},
};

class SceneViewerEndingSignal : public testing::TestWithParam<EndingSignalCase> {};

TEST_P(SceneViewerEndingSignal, EndsTheWorkingChildAndTheViewerByIt)
{
    const EndingSignalCase& row = GetParam();
    e2e::VirtualDisplay display;
    e2e::StartedProgram started(display, SCENE_VIEWER_PROGRAM, "viewer_default.iv");
    started.window();
    e2e::Program& viewer = started.program();
    const pid_t working = e2e::workingProcess(viewer.pid());
    ASSERT_NE(working, viewer.pid()) << "no working child";

    viewer.sendSignal(row.signal);
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(15000))) << "still running";
    EXPECT_TRUE(viewer.signaled()) << viewer.describeEnd();
    EXPECT_EQ(viewer.termSignal(), row.signal) << viewer.describeEnd();
    EXPECT_EQ(viewer.standardError(), "");
    EXPECT_TRUE(
        e2e::waitUntil([working] { return !std::filesystem::exists("/proc/" + std::to_string(working) + "/exe"); },
                       e2e::Milliseconds(15000)))
        << "the child is left";
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerEndingSignal, testing::ValuesIn(endingSignalCases), e2e::RowName());

} // namespace
