/*
 * Starts the picker once for each of six states of luxo.iv in its working directory and checks how
 * it ends. Each round makes a temporary directory, copies the program into its bin/, prepares the
 * file under work/ and runs the program from there on a virtual display that the rounds share. The
 * program must exit by itself with status 1, its error output must name the file, and nothing may
 * remain of that output once Inventor's lines are filtered out.
 */
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::string garbage()
{
    std::string bytes;
    for (int i = 0; i < 600; ++i) {
        // The mask keeps each value within a byte: i = 7 gives 7 * 37 + 11 = 270, stored as 14. A
        // fixed formula yields the same 600 bytes on every run.
        bytes += static_cast<char>((i * 37 + 11) & 0xff);
    }
    return bytes;
}

} // namespace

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
        // Shape::Missing matches neither branch, so work/ stays empty.
        if (row.shape == Shape::Directory) {
            std::filesystem::create_directory(work / "luxo.iv");
        } else if (row.shape == Shape::File) {
            directory.write("work/luxo.iv", row.contents);
        }

        e2e::ProgramOptions options;
        options.display = display.name();
        options.workingDirectory = work.string();
        e2e::Program picker(program, options);
        // Fatal on a timeout, because the checks below read an end that a running program has not
        // reached.
        ASSERT_TRUE(picker.waitForExit(e2e::Milliseconds(15000))) << row.name << ": still running";
        EXPECT_TRUE(picker.exited()) << row.name << ": " << picker.describeEnd();
        EXPECT_EQ(picker.exitStatus(), 1) << row.name << ": " << picker.describeEnd();
        const std::string errors = picker.standardError();
        EXPECT_NE(errors.find("luxo.iv"), std::string::npos) << row.name << ": Inventor names the file:\n" << errors;
        EXPECT_EQ(e2e::linesNotFromInventor(errors), "") << row.name << ": lines of the program's own";
    }
}
