/*
 * Checks that a picture appears under its name whole or not at all. A PictureFile is written to a
 * temporary in the same folder, placed under its final name and then kept; one destroyed before it
 * is kept takes its picture away again. The tests stop at different points of that order, or
 * change what is at the name in between, and then look at the folder. Counting its entries shows
 * whether a temporary was left behind. Refusals come back as text, and an empty string means
 * success.
 */
#include "PictureFile.h"

#include <e2e/TemporaryDirectory.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace {

// The lambda holds its own copy of the text, so it can be used after the argument is gone.
std::function<void(std::ostream&)> contents(const std::string& text)
{
    return [text](std::ostream& out) { out << text; };
}

// Writes `text` as the picture `name` and keeps it there: the first
// failure's reason, or empty.
std::string writeFile(const std::string& name, bool replace, const std::string& text)
{
    PictureFile file(name, replace);
    unsigned int temporaryNumber = 0;
    std::string reason = file.write(contents(text), temporaryNumber);
    // A picture that could not be written is not placed, so the reason given is that of the step
    // that failed first.
    if (reason.empty()) {
        reason = file.place();
    }
    file.keep();
    return reason;
}

// The same words are expected for an ordinary file and for a symbolic link in the way.
const std::string takenReason = "exists; --force replaces it";

TEST(PictureFile, WritesANewFileAndLeavesOneThatExists)
{
    e2e::TemporaryDirectory folder;
    const std::string name = folder.file("shot.png");
    ASSERT_EQ(writeFile(name, false, "first"), "");
    EXPECT_EQ(e2e::readFile(name), "first");
    EXPECT_EQ(writeFile(name, false, "second"), takenReason);
    EXPECT_EQ(e2e::readFile(name), "first");
    // One entry: the refused second write left no temporary beside the first picture.
    EXPECT_EQ(folder.names().size(), 1u);
}

TEST(PictureFile, NeverWritesThroughASymbolicLink)
{
    e2e::TemporaryDirectory folder;
    const std::string target = folder.write("target", "kept");
    const std::string name = folder.file("shot.png");
    std::filesystem::create_symlink(target, name);
    EXPECT_EQ(writeFile(name, false, "picture"), takenReason);
    EXPECT_TRUE(std::filesystem::is_symlink(name));

    // With replacement allowed it is the link that gives way. Opening the name for writing would
    // have followed the link and overwritten the target.
    ASSERT_EQ(writeFile(name, true, "picture"), "");
    EXPECT_FALSE(std::filesystem::is_symlink(name));
    EXPECT_EQ(e2e::readFile(name), "picture");
    EXPECT_EQ(e2e::readFile(target), "kept");
    EXPECT_EQ(folder.names().size(), 2u);
}

TEST(PictureFile, ReplacesAFileWithANewOne)
{
    e2e::TemporaryDirectory folder;
    const std::string name = folder.write("shot.png", "old picture, longer than the new");
    const std::string otherName = folder.file("other-name.png");
    // Both names now lead to one inode, so writing into the old file would show under the other
    // name too.
    std::filesystem::create_hard_link(name, otherName);
    ASSERT_EQ(writeFile(name, true, "new"), "");
    EXPECT_EQ(e2e::readFile(name), "new");
    // Not written into: the old file lives on under its other name.
    EXPECT_EQ(e2e::readFile(otherName), "old picture, longer than the new");
    EXPECT_EQ(folder.names().size(), 2u);
}

TEST(PictureFile, AFailedWriteLeavesNoFileAndKeepsTheOneItWouldReplace)
{
    e2e::TemporaryDirectory folder;
    const auto failing = [](std::ostream& out) {
        out << "part of a picture";
        // Fails after some bytes have gone out, so write has to look at the stream's state at the
        // end and not only at whether the file could be opened.
        out.setstate(std::ios::failbit);
    };
    unsigned int temporaryNumber = 0;
    const std::string newName = folder.file("new.png");
    PictureFile fresh(newName, false);
    EXPECT_NE(fresh.write(failing, temporaryNumber), "");
    EXPECT_FALSE(e2e::fileExists(newName));

    const std::string oldName = folder.write("old.png", "old");
    PictureFile replacing(oldName, true);
    EXPECT_NE(replacing.write(failing, temporaryNumber), "");
    EXPECT_EQ(e2e::readFile(oldName), "old");
    // Only old.png is left: neither failed write left a temporary, though both PictureFile objects
    // still exist here.
    EXPECT_EQ(folder.names().size(), 1u);
}

TEST(PictureFile, DoesNotReplaceAFolder)
{
    e2e::TemporaryDirectory folder;
    const std::string name = folder.file("shot.png");
    std::filesystem::create_directory(name);
    EXPECT_EQ(writeFile(name, true, "picture"), "is a folder; --force replaces only files and symbolic links");
    // An empty folder is used on purpose: even one that would be easy to remove has to stay.
    EXPECT_TRUE(std::filesystem::is_directory(name));
    EXPECT_EQ(folder.names().size(), 1u);
}

// Until it is placed the picture is a temporary only, which goes with it.
TEST(PictureFile, HasItsNameOnlyOncePlacedAndLeavesNothingUnplaced)
{
    e2e::TemporaryDirectory folder;
    const std::string name = folder.file("shot.png");
    {
        PictureFile file(name, false);
        unsigned int temporaryNumber = 0;
        ASSERT_EQ(file.write(contents("picture"), temporaryNumber), "");
        EXPECT_FALSE(e2e::fileExists(name));
        // The one entry is the temporary, as the name itself does not exist yet.
        EXPECT_EQ(folder.names().size(), 1u);
    }
    EXPECT_EQ(folder.names().size(), 0u);
}

// A FIFO made at the name after the check at the start is found by the
// check right before the rename.
TEST(PictureFile, ANameThatHasBecomeAFifoIsNotReplaced)
{
    e2e::TemporaryDirectory folder;
    const std::string name = folder.file("shot.png");
    {
        PictureFile file(name, true);
        unsigned int temporaryNumber = 0;
        ASSERT_EQ(file.write(contents("picture"), temporaryNumber), "");
        // Made only after the write, so the name was free when the PictureFile began, and place
        // has to look again.
        ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
        EXPECT_EQ(file.place(), "is a FIFO; --force replaces only files and symbolic links");
    }
    EXPECT_TRUE(std::filesystem::is_fifo(name));
    // The FIFO alone remains; the unplaced temporary went at the end of the block.
    EXPECT_EQ(folder.names().size(), 1u);
}

// A picture put in place and not kept is taken away, but not a file that
// has taken its name since.
TEST(PictureFile, DiscardsOnlyThePictureItPutInPlace)
{
    e2e::TemporaryDirectory folder;
    const std::string name = folder.file("shot.png");
    unsigned int temporaryNumber = 0;
    {
        PictureFile file(name, false);
        ASSERT_EQ(file.write(contents("picture"), temporaryNumber), "");
        ASSERT_EQ(file.place(), "");
        EXPECT_EQ(e2e::readFile(name), "picture");
    }
    // place succeeded but keep was not called, so the end of the block removed the picture.
    EXPECT_EQ(folder.names().size(), 0u);

    {
        PictureFile file(name, false);
        ASSERT_EQ(file.write(contents("picture"), temporaryNumber), "");
        ASSERT_EQ(file.place(), "");
        const std::string other = folder.write("other", "someone else's");
        // The rename puts a different file at the name while the PictureFile still exists. A
        // destructor that went by the name alone would delete it.
        std::filesystem::rename(other, name);
    }
    EXPECT_EQ(e2e::readFile(name), "someone else's");
    EXPECT_EQ(folder.names().size(), 1u);
}

TEST(PictureFile, SaysSoWhenEveryNameOfATemporaryIsTaken)
{
    e2e::TemporaryDirectory folder;
    const std::string prefix = ".scene_viewer-" + std::to_string(getpid()) + "-";
    // Takes each name that write may try, from number 0 up to one below temporaryAttempts. The
    // process id in the prefix makes them the names of this very process.
    for (unsigned int number = 0; number < PictureFile::temporaryAttempts; ++number) {
        folder.write(prefix + std::to_string(number) + ".tmp", "someone else's");
    }
    PictureFile file(folder.file("shot.png"), true);
    unsigned int temporaryNumber = 0;
    // The message spells out 99 as the last number, which fits 100 attempts; a change of
    // temporaryAttempts has to be followed here.
    EXPECT_EQ(file.write(contents("picture"), temporaryNumber),
              "cannot make a temporary file beside it: " + prefix + "0.tmp to " + prefix + "99.tmp are all taken");
    EXPECT_EQ(folder.names().size(), PictureFile::temporaryAttempts);
    // The last name tried still has its old contents, so a taken temporary is passed over and not
    // overwritten.
    EXPECT_EQ(e2e::readFile(folder.file(prefix + "99.tmp")), "someone else's");
}

} // namespace
