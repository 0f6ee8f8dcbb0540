#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const title = "Pelorus Chapter 15 Example 3";

// Lines of standard error that did not come from Coin: its reports start
// with "Coin " (read errors, warnings) and go on in lines that start with a tab.
std::vector<std::string> linesNotFromCoin(const std::string& errorOutput)
{
    std::vector<std::string> foreign;
    std::istringstream lines(errorOutput);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.rfind("Coin ", 0) != 0 && line[0] != '\t') {
            foreign.push_back(line);
        }
    }
    return foreign;
}

std::string describe(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

std::string garbage()
{
    std::string bytes;
    for (int i = 0; i < 600; ++i) {
        bytes += static_cast<char>((i * 37 + 11) & 0xff);
    }
    return bytes;
}

}  // namespace

TEST(ManipPickerEnd, EscapeAndQCloseTheWindowWithStatusOneAndNoMessage)
{
    e2e::VirtualDisplay display;
    for (const char* key : {"Escape", "q"}) {
        e2e::TemporaryDirectory directory{"manip-picker"};
        e2e::ProgramOptions options;
        options.display = display.name();
        options.workingDirectory = directory.path();
        e2e::Program program(MANIP_PICKER_PROGRAM, options);
        const e2e::Window window = e2e::Window::find(display, title);
        const e2e::PictureWait first = e2e::waitForStill(window);
        ASSERT_TRUE(first) << key << ": " << e2e::saveArtifact(first.image, key);

        e2e::Input input(window);
        // Keys reach the window under the pointer.
        input.moveTo({200, 200});
        input.key(key);
        ASSERT_TRUE(program.waitForExit(e2e::Milliseconds(10000))) << key << ": " << program.describeEnd();
        EXPECT_EQ(program.exitStatus(), 1) << key << ": " << program.describeEnd();
        EXPECT_EQ(program.standardError(), "") << key;
    }
}

TEST(ManipPickerEnd, WithoutAReadableLuxoIvItEndsWithStatusOneAndOnlyInventorsReport)
{
    enum class Shape { Missing, Directory, File };
    struct Row {
        const char* name;
        Shape shape;
        std::string contents;
    };
    const Row rows[] = {
        {"missing", Shape::Missing, ""},
        // Inventor's search passes over a directory as if nothing were there.
        {"a directory", Shape::Directory, ""},
        {"empty", Shape::File, ""},
        {"not Inventor", Shape::File, "a lamp, once\n"},
        {"truncated", Shape::File, "#Inventor V2.1 ascii\n\nSeparator {\n  Cube { width 2 "},
        {"binary garbage", Shape::File, garbage()},
    };
    e2e::VirtualDisplay display;
    for (const Row& row : rows) {
        // The program copied into bin/ of a folder without share/glutwin:
        // its data directory holds no "luxo.iv" either.
        e2e::TemporaryDirectory directory{"manip-picker-bad"};
        const std::filesystem::path work = std::filesystem::path(directory.path()) / "work";
        std::filesystem::create_directories(work);
        std::filesystem::create_directories(std::filesystem::path(directory.path()) / "bin");
        const std::string program = directory.copy(MANIP_PICKER_PROGRAM, "bin/manip_picker");
        if (row.shape == Shape::Directory) {
            std::filesystem::create_directory(work / "luxo.iv");
        } else if (row.shape == Shape::File) {
            directory.write("work/luxo.iv", row.contents);
        }

        e2e::ProgramOptions options;
        options.display = display.name();
        options.workingDirectory = work.string();
        e2e::Program picker(program, options);
        ASSERT_TRUE(picker.waitForExit(e2e::Milliseconds(15000))) << row.name << ": still running";
        EXPECT_TRUE(picker.exited()) << row.name << ": " << picker.describeEnd();
        EXPECT_EQ(picker.exitStatus(), 1) << row.name << ": " << picker.describeEnd();
        const std::string errors = picker.standardError();
        EXPECT_NE(errors.find("luxo.iv"), std::string::npos) << row.name << ": Inventor names the file:\n" << errors;
        EXPECT_EQ(linesNotFromCoin(errors), std::vector<std::string>{})
            << row.name << ": lines of the program's own:" << describe(linesNotFromCoin(errors));
    }
}
