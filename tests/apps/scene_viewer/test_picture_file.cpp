#include "PictureFile.h"

#include <e2e/TemporaryDirectory.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

// Creates the file and writes `contents` into it: the first failure's errno,
// or 0.
int writeFile(const std::string& name, bool replace, const std::string& contents)
{
    PictureFile file(name, replace);
    const int error = file.create();
    return error != 0 ? error : file.write([&contents](std::ostream& out) { out << contents; });
}

// The names in the folder, so that a test sees that no temporary file is
// left behind.
int entriesIn(const e2e::TemporaryDirectory& folder)
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++count;
    }
    return count;
}

TEST(PictureFile, WritesANewFileAndLeavesOneThatExists)
{
    e2e::TemporaryDirectory folder;
    const std::string name = folder.file("shot.png");
    ASSERT_EQ(writeFile(name, false, "first"), 0);
    EXPECT_EQ(e2e::readFile(name), "first");
    EXPECT_EQ(writeFile(name, false, "second"), EEXIST);
    EXPECT_EQ(e2e::readFile(name), "first");
    EXPECT_EQ(entriesIn(folder), 1);
}

TEST(PictureFile, NeverWritesThroughASymbolicLink)
{
    e2e::TemporaryDirectory folder;
    const std::string target = folder.write("target", "kept");
    const std::string name = folder.file("shot.png");
    std::filesystem::create_symlink(target, name);
    EXPECT_EQ(writeFile(name, false, "picture"), EEXIST);
    EXPECT_TRUE(std::filesystem::is_symlink(name));

    ASSERT_EQ(writeFile(name, true, "picture"), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(name));
    EXPECT_EQ(e2e::readFile(name), "picture");
    EXPECT_EQ(e2e::readFile(target), "kept");
    EXPECT_EQ(entriesIn(folder), 2);
}

TEST(PictureFile, ReplacesAFileWithANewOne)
{
    e2e::TemporaryDirectory folder;
    const std::string name = folder.write("shot.png", "old picture, longer than the new");
    const std::string otherName = folder.file("other-name.png");
    std::filesystem::create_hard_link(name, otherName);
    ASSERT_EQ(writeFile(name, true, "new"), 0);
    EXPECT_EQ(e2e::readFile(name), "new");
    // Not written into: the old file lives on under its other name.
    EXPECT_EQ(e2e::readFile(otherName), "old picture, longer than the new");
    EXPECT_EQ(entriesIn(folder), 2);
}

TEST(PictureFile, AFailedWriteLeavesNoFileAndKeepsTheOneItWouldReplace)
{
    e2e::TemporaryDirectory folder;
    const auto failing = [](std::ostream& out) {
        out << "part of a picture";
        out.setstate(std::ios::failbit);
    };
    const std::string newName = folder.file("new.png");
    PictureFile fresh(newName, false);
    ASSERT_EQ(fresh.create(), 0);
    EXPECT_NE(fresh.write(failing), 0);
    EXPECT_FALSE(e2e::fileExists(newName));

    const std::string oldName = folder.write("old.png", "old");
    PictureFile replacing(oldName, true);
    ASSERT_EQ(replacing.create(), 0);
    EXPECT_NE(replacing.write(failing), 0);
    EXPECT_EQ(e2e::readFile(oldName), "old");
    EXPECT_EQ(entriesIn(folder), 1);
}

TEST(PictureFile, DoesNotReplaceAFolder)
{
    e2e::TemporaryDirectory folder;
    const std::string name = folder.file("shot.png");
    std::filesystem::create_directory(name);
    EXPECT_EQ(writeFile(name, true, "picture"), EISDIR);
    EXPECT_TRUE(std::filesystem::is_directory(name));
    EXPECT_EQ(entriesIn(folder), 1);
}

} // namespace
