// The programs that read deep scene files run on a thread with a large stack
// (runWithLargeStack): the process is the one that was started, with its own
// name in ps, top and pgrep (which read /proc/PID/comm) and the stack limit
// it was given, so that the threads that libraries start keep the usual
// stack.

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

struct StackCase : e2e::NamedRow {
    const char* executable;
    const char* title;
    std::vector<std::string> arguments;
};

const StackCase stackCases[] = {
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

// The first field after `label` on the line of `text` that starts with it.
std::string fieldAfter(const std::string& text, const std::string& label)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(label, 0) == 0) {
            std::istringstream fields(line.substr(label.size()));
            std::string field;
            fields >> field;
            return field;
        }
    }
    return "";
}

constexpr rlim_t usualStackBytes = rlim_t(8) << 20;

class ProgramStack : public testing::TestWithParam<StackCase> {
protected:
    // The children inherit this process's limit.
    void SetUp() override
    {
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_STACK, &limit), 0);
        limit.rlim_cur = usualStackBytes;
        ASSERT_EQ(setrlimit(RLIMIT_STACK, &limit), 0);
    }
};

TEST_P(ProgramStack, KeepsItsNameAndTheUsualStackForOtherThreads)
{
    const StackCase& row = GetParam();
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory{"glutwin-restart"};
    e2e::StartedProgram started(display, row.executable, row.title, e2e::optionsIn(directory, row.arguments));
    started.window();
    const pid_t pid = started.program().pid();

    const std::string process = "/proc/" + std::to_string(pid);
    EXPECT_EQ(fieldAfter(fileText(process + "/limits"), "Max stack size"), std::to_string(usualStackBytes));
    // The kernel keeps the first 15 characters of the name.
    const std::string name = std::filesystem::path(row.executable).filename().string().substr(0, 15);
    EXPECT_EQ(fileText(process + "/comm"), name + "\n");
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves terabytes of address space of its own.
    return;
#endif
    // Past a gigabyte for the program, its libraries and its one large
    // stack, a thread takes its stack and at most a malloc arena (64 MiB) of
    // address space; a large stack for every thread, as a raised limit gives,
    // would take a multiple of that: 10 GB for a cube with Mesa's threads.
    const std::string status = fileText("/proc/" + std::to_string(e2e::workingProcess(pid)) + "/status");
    const long threads = std::stol(fieldAfter(status, "Threads:"));
    const long addressSpaceKiB = std::stol(fieldAfter(status, "VmSize:"));
    EXPECT_LT(addressSpaceKiB, 1024L * 1024L + threads * (long(usualStackBytes >> 10) + 64L * 1024L))
        << threads << " threads in " << addressSpaceKiB << " KiB of address space";
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramStack, testing::ValuesIn(stackCases), e2e::RowName());

} // namespace
