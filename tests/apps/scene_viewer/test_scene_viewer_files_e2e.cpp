#include "ViewerRun.h"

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

const std::string inventorScene = "#Inventor V2.1 ascii\n\nSeparator { Material { diffuseColor 1 0 0 } Cube { } }\n";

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
    for (const char* option : {"--help", "-h"}) {
        e2e::Program help(SCENE_VIEWER_PROGRAM, withoutDisplay({option}));
        ASSERT_TRUE(help.waitForExit(e2e::Milliseconds(10000))) << option;
        EXPECT_EQ(help.exitStatus(), 0) << option << ": " << help.describeEnd();
        EXPECT_EQ(help.standardOutput().rfind("usage: scene_viewer [FILE]\n", 0), 0u) << help.standardOutput();
        EXPECT_NE(help.standardOutput().find("Exit status"), std::string::npos);
        EXPECT_EQ(help.standardError(), "") << option;
    }
}

struct UsageErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string firstLine;
};

void PrintTo(const UsageErrorCase& row, std::ostream* out)
{
    *out << row.name;
}

const UsageErrorCase usageErrorCases[] = {
    {"two_files", {"a.iv", "b.iv"}, "scene_viewer: more than one file"},
    {"unknown_option", {"--wireframe"}, "scene_viewer: unknown option --wireframe"},
    {"glut_option_without_value", {"-geometry"}, "scene_viewer: -geometry needs a value"},
};

class SceneViewerUsageError : public testing::TestWithParam<UsageErrorCase> {};

TEST_P(SceneViewerUsageError, PrintsTheUsageOnStandardErrorWithStatus2)
{
    const UsageErrorCase& row = GetParam();
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, withoutDisplay(row.arguments));
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(10000)));
    EXPECT_EQ(viewer.exitStatus(), 2) << viewer.describeEnd();
    EXPECT_EQ(viewer.standardError(), row.firstLine + "\n" + usage());
    EXPECT_EQ(viewer.standardOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerUsageError, testing::ValuesIn(usageErrorCases),
                         [](const testing::TestParamInfo<UsageErrorCase>& info) { return std::string(info.param.name); });

enum class Entry { missing, file, unreadableFile, folder };

struct BadFileCase {
    const char* name;
    // The entry "scene.iv" in the working folder, and what it holds.
    Entry entry;
    std::string contents;
    // Empty: the file is named on the command line; else the program runs
    // without one, and the working folder's entry stands for its own scene.
    bool shippedSceneName;
    std::string line;
};

void PrintTo(const BadFileCase& row, std::ostream* out)
{
    *out << row.name;
}

const BadFileCase badFileCases[] = {
    {"missing", Entry::missing, "", false, "scene_viewer: scene.iv: no such file"},
    {"unreadable", Entry::unreadableFile, inventorScene, false, "scene_viewer: scene.iv: cannot be read: Permission denied"},
    {"empty", Entry::file, "", false, "scene_viewer: scene.iv: is empty"},
    {"truncated", Entry::file, inventorScene.substr(0, inventorScene.size() - 4), false,
     "scene_viewer: scene.iv: cannot be read: line 3: Expected '}'; got EOF for Cube"},
    {"garbage", Entry::file, std::string("\0\x01\x7f\xff garbage \x80\x81", 16), false,
     "scene_viewer: scene.iv: is not an Inventor or VRML file"},
    {"folder", Entry::folder, "", false, "scene_viewer: scene.iv: is a folder, not a scene file"},
    // The working folder's entry of the shipped scene's name hides the
    // shipped scene, readable or not.
    {"shipped_name_a_folder", Entry::folder, "", true,
     "scene_viewer: viewer_default.iv: is a folder, not a scene file"},
    {"shipped_name_empty", Entry::file, "", true, "scene_viewer: viewer_default.iv: is empty"},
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
            arguments.insert(arguments.begin(),
                             {"--bounding-set=-dac_override,-dac_read_search", "--", SCENE_VIEWER_PROGRAM});
            executable = "setpriv";
        }
    }
    e2e::Program viewer(executable, withoutDisplay(arguments, directory.path()));
    ASSERT_TRUE(viewer.waitForExit(e2e::Milliseconds(15000))) << "still running";
    EXPECT_EQ(viewer.exitStatus(), 1) << viewer.describeEnd();
    EXPECT_EQ(viewer.standardError(), row.line + "\n");
    EXPECT_EQ(viewer.standardOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerBadFile, testing::ValuesIn(badFileCases),
                         [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

} // namespace
