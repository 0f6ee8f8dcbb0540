// Where the clock and the picker find their default files: the working
// folder first, the data folder beside bin/ only for a default name that the
// working folder has no entry of. Run on the programs as built and as
// installed into a prefix of the test's own.

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const e2e::Milliseconds exitTimeout{30000};

// What the working folder holds under the program's default name.
enum class Entry { none, folder, danglingLink, ownFile };

struct LookupCase {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;
    Entry entry;
    const char* entryName;
    // The working folder's own file, for Entry::ownFile.
    std::string contents;
    // Whether the program's window opens; when it does not, the program must
    // end with status 1.
    bool opens;
    // A line that standard error must hold, if any.
    std::string errorLine;
};

std::string windowTitle(const std::string& program)
{
    return program == "clock" ? "Quorvel" : "Pelorus Chapter 15 Example 3";
}

// Valid Inventor, but no clock face; and no Inventor at all.
const std::string faceWithoutHands = "#Inventor V2.1 ascii\n\nSeparator { Cube { } }\n";
const std::string notInventor = "this is no scene file\n";

// A table: one case a line, laid out by hand.
// clang-format off
const LookupCase lookupCases[] = {
    {"clock_default_from_data_folder", "clock", {}, Entry::none, "zantic.iv", "", true, ""},
    {"clock_default_is_a_folder", "clock", {}, Entry::folder, "zantic.iv", "", false,
     "Error - could not open zantic.iv."},
    {"clock_default_is_a_dangling_link", "clock", {}, Entry::danglingLink, "zantic.iv", "", false,
     "Error - could not open zantic.iv."},
    {"clock_default_of_the_working_folder_wins", "clock", {}, Entry::ownFile, "zantic.iv", faceWithoutHands, false,
     "Error - cannot use zantic.iv for the clock."},
    {"clock_typed_default_name_is_not_searched", "clock", {"zantic.iv"}, Entry::none, "zantic.iv", "", false,
     "Error - could not open zantic.iv."},
    {"clock_typed_picker_file_is_not_searched", "clock", {"luxo.iv"}, Entry::none, "luxo.iv", "", false,
     "Error - could not open luxo.iv."},
    // The picker has no message of its own.
    {"picker_default_from_data_folder", "manip_picker", {}, Entry::none, "luxo.iv", "", true, ""},
    {"picker_default_is_a_folder", "manip_picker", {}, Entry::folder, "luxo.iv", "", false, ""},
    {"picker_default_is_a_dangling_link", "manip_picker", {}, Entry::danglingLink, "luxo.iv", "", false, ""},
    {"picker_default_of_the_working_folder_wins", "manip_picker", {}, Entry::ownFile, "luxo.iv", notInventor, false,
     ""},
};
// clang-format on

// The programs as cmake --install lays them out under a fresh prefix, named
// glutwin-NAME in bin/ beside share/glutwin/.
class InstalledPrograms {
public:
    InstalledPrograms()
        : prefix_("glutwin-installed")
    {
        e2e::runChecked({CMAKE_COMMAND, "--install", GLUTWIN_BUILD_DIR, "--prefix", prefix_.path()}, "",
                        e2e::Milliseconds(120000));
    }
    std::string bin() const { return prefix_.file("bin"); }
    std::string lib() const { return prefix_.file("lib"); }

private:
    e2e::TemporaryDirectory prefix_;
};

std::unique_ptr<InstalledPrograms> installed;

enum class Layout { built, installed };

// Every case on the programs as built and as installed.
struct LookupRun : e2e::NamedRow {
    Layout layout;
    LookupCase lookup;
};

std::vector<LookupRun> lookupRuns()
{
    std::vector<LookupRun> runs;
    for (const Layout layout : {Layout::built, Layout::installed}) {
        for (const LookupCase& lookup : lookupCases) {
            const std::string name = std::string(layout == Layout::built ? "built_" : "installed_") + lookup.name;
            runs.push_back({{name}, layout, lookup});
        }
    }
    return runs;
}

class DataLookup : public testing::TestWithParam<LookupRun> {
protected:
    static void TearDownTestSuite() { installed.reset(); }

    // Installed on first use: CTest runs each case in a process of its own.
    static const InstalledPrograms& installation()
    {
        if (!installed) {
            installed = std::make_unique<InstalledPrograms>();
        }
        return *installed;
    }

    static std::string executable(Layout layout, const std::string& program)
    {
        if (layout == Layout::installed) {
            return installation().bin() + "/glutwin-" + program;
        }
        return fs::path(CLOCK_PROGRAM).parent_path() / program;
    }
};

TEST_P(DataLookup, OpensTheDefaultFromTheDataFolderOnlyWhenTheWorkingFolderHasNoEntryOfItsName)
{
    const Layout layout = GetParam().layout;
    const LookupCase& row = GetParam().lookup;
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory work("glutwin-lookup");
    const std::string entry = work.file(row.entryName);
    switch (row.entry) {
    case Entry::none: break;
    case Entry::folder: fs::create_directory(entry); break;
    case Entry::danglingLink: fs::create_symlink(work.file("nowhere"), entry); break;
    case Entry::ownFile: work.write(row.entryName, row.contents); break;
    }

    e2e::ProgramOptions options;
    options.display = display.name();
    options.workingDirectory = work.path();
    options.arguments = row.arguments;
    if (layout == Layout::installed) {
        // Only needed when the library is built shared.
        options.environment["LD_LIBRARY_PATH"] = installation().lib();
    }
    e2e::Program program(executable(layout, row.program), options);

    // The picker opens its window before it reads its file: a window alone
    // does not say that the program went on, a drawn scene does.
    if (row.opens) {
        const e2e::Window window = e2e::Window::find(display, windowTitle(row.program));
        const auto drawn = [](const e2e::Image& picture) {
            const std::vector<std::uint8_t>& bytes = picture.bytes();
            return std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return byte != 0; });
        };
        EXPECT_TRUE(e2e::waitForPicture(window, drawn).satisfied) << program.standardError();
        EXPECT_TRUE(program.isRunning()) << program.describeEnd() << "\n" << program.standardError();
        return;
    }
    ASSERT_TRUE(program.waitForExit(exitTimeout)) << "it runs on, standard error:\n" << program.standardError();
    EXPECT_EQ(program.exitStatus(), 1) << program.describeEnd() << "\n" << program.standardError();
    if (!row.errorLine.empty()) {
        EXPECT_NE(program.standardError().find(row.errorLine + "\n"), std::string::npos) << program.standardError();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, DataLookup, testing::ValuesIn(lookupRuns()), e2e::RowName());

} // namespace
