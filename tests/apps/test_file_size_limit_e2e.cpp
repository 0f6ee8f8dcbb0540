// A save beyond the file-size limit (`ulimit -f`) fails as a full disk does:
// one line on standard error, no file, and the program goes on. By default
// the kernel's SIGXFSZ would end the program and leave the part it wrote.

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// One entry of a freeglut menu is about 26 pixels high; the middle of an
// entry is safe from the rows between entries.
constexpr int menuEntryHeight = 26;

// Far below the smallest of the window's images, 400 by 400 one-byte pixels.
constexpr unsigned long fileSizeLimit = 4096;

TEST(FileSizeLimit, EverySaveFailsWithOneLineLeavesNoFileAndTheProgramGoesOn)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory{"glutwin-file-size"};
    e2e::ProgramOptions options = e2e::optionsIn(directory);
    options.fileSizeLimit = fileSizeLimit;
    e2e::StartedProgram started(display, CONE_DRAGGER_PROGRAM, "Pelorus Chapter 15 Example 1", options);
    e2e::Program& program = started.program();
    started.firstPicture();

    // The colour, depth and stencil entries, in menu order: one name each.
    std::string expected;
    for (int entry = 0; entry < 3; ++entry) {
        started.input().click({200, 200}, e2e::rightButton);
        const e2e::Window menu = e2e::Window::find(display, "freeglut menu");
        e2e::Input(menu).click({40, menuEntryHeight / 2 + entry * menuEntryHeight});
        expected += "Cannot write the image file 0000000" + std::to_string(entry) + ".ppm: File too large\n";
        ASSERT_TRUE(e2e::waitUntil([&] { return program.standardError() == expected || !program.isRunning(); },
                                   e2e::Milliseconds(10000)))
            << "standard error:\n"
            << program.standardError();
        ASSERT_TRUE(program.isRunning()) << "after save " << entry << ": " << program.describeEnd();
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory.path())) << "a partial image is left in " << directory.path();
    EXPECT_EQ(program.standardOutput(), "");

    started.input().moveTo({200, 200});
    started.input().key("Escape");
    ASSERT_TRUE(program.waitForExit(e2e::Milliseconds(10000))) << program.describeEnd();
    EXPECT_TRUE(program.exited()) << program.describeEnd();
    EXPECT_EQ(program.exitStatus(), 1) << program.describeEnd();
    EXPECT_EQ(program.standardError(), expected);
}

// Mesa makes its shader cache's index, of over a megabyte, as the first
// context is made: in a home without a cache yet, past the limit.
TEST(FileSizeLimit, AProgramStartsWithoutAShaderCacheOfItsOwnYet)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory{"glutwin-file-size"};
    e2e::TemporaryDirectory cache{"glutwin-empty-cache"};
    e2e::ProgramOptions options = e2e::optionsIn(directory);
    options.fileSizeLimit = fileSizeLimit;
    options.environment["XDG_CACHE_HOME"] = cache.path();
    options.unsetEnvironment.push_back("MESA_SHADER_CACHE_DISABLE");
    e2e::StartedProgram started(display, CONE_DRAGGER_PROGRAM, "Pelorus Chapter 15 Example 1", options);
    started.firstPicture();
    ASSERT_TRUE(started.program().isRunning()) << started.program().describeEnd();
    started.input().moveTo({200, 200});
    started.input().key("Escape");
    ASSERT_TRUE(started.program().waitForExit(e2e::Milliseconds(10000))) << started.program().describeEnd();
    EXPECT_EQ(started.program().standardError(), "");
}

} // namespace
