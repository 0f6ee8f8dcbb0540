// The programs that read deep scene files restart themselves with a large
// stack (ensureLargeStack); after the restart they must still go by their own
// name in ps, top and pgrep, which read the process's name from
// /proc/PID/comm.

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

struct RestartCase : e2e::NamedRow {
    const char* executable;
    const char* title;
    std::vector<std::string> arguments;
};

const RestartCase restartCases[] = {
    {{"clock"}, CLOCK_PROGRAM, "Quorvel", {std::string(GLUTWIN_DATA_DIR) + "/zantic.iv"}},
    {{"manip_picker"}, MANIP_PICKER_PROGRAM, "Pelorus Chapter 15 Example 3", {}},
    {{"scene_viewer"}, SCENE_VIEWER_PROGRAM, "zantic.iv", {std::string(GLUTWIN_DATA_DIR) + "/zantic.iv"}},
};

std::string fileText(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The soft limit in /proc/PID/limits' line "Max stack size  SOFT  HARD  bytes".
std::string softStackLimit(pid_t pid)
{
    std::istringstream limits(fileText("/proc/" + std::to_string(pid) + "/limits"));
    for (std::string line; std::getline(limits, line);) {
        if (line.rfind("Max stack size", 0) == 0) {
            std::istringstream fields(line.substr(std::string("Max stack size").size()));
            std::string soft;
            fields >> soft;
            return soft;
        }
    }
    return "";
}

class ProgramRestart : public testing::TestWithParam<RestartCase> {
protected:
    // The programs restart only below their large stack; the children
    // inherit this process's limit.
    void SetUp() override
    {
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_STACK, &limit), 0);
        limit.rlim_cur = rlim_t(8) << 20;
        ASSERT_EQ(setrlimit(RLIMIT_STACK, &limit), 0);
    }
};

TEST_P(ProgramRestart, KeepsItsOwnNameWithTheLargeStack)
{
    const RestartCase& row = GetParam();
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory{"glutwin-restart"};
    e2e::StartedProgram started(display, row.executable, row.title, e2e::optionsIn(directory, row.arguments));
    started.window();
    const pid_t pid = started.program().pid();

    EXPECT_EQ(softStackLimit(pid), std::to_string(rlim_t(256) << 20)) << "the program did not restart";
    // The kernel keeps the first 15 characters of the name.
    const std::string name = std::filesystem::path(row.executable).filename().string().substr(0, 15);
    EXPECT_EQ(fileText("/proc/" + std::to_string(pid) + "/comm"), name + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramRestart, testing::ValuesIn(restartCases), e2e::RowName());

} // namespace
