/*
 * Checks that a set of pictures appears under its final names as a whole or not at all. Each test
 * builds a set in a temporary folder, writes the steps into temporaries and, unless a step is
 * meant to fail earlier, calls place() to give them their names. The set lives in an inner block,
 * so the folder is listed after its destructor has run and shows what the set leaves behind.
 * Failures come back as text, where an empty reason means success.
 */
#include "PictureSet.h"

#include <e2e/TemporaryDirectory.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

const auto picture = [](std::ostream& out) { out << "picture"; };

class PictureSetTest : public testing::Test {
protected:
    // Must stay declared before the names: members are initialised in the order of their
    // declaration, and the names are built from this folder.
    e2e::TemporaryDirectory folder;
    const std::vector<std::string> names = {folder.file("spin-0.png"), folder.file("spin-1.png"),
                                            folder.file("spin-2.png")};

    // Writes every picture of the set.
    void writeAll(PictureSet& pictures)
    {
        for (std::size_t step = 0; step < names.size(); ++step) {
            // A failed ASSERT returns from this helper only, so the calling test carries on with a
            // set that is partly written.
            ASSERT_EQ(pictures.write(step, picture), "") << names[step];
        }
    }
};

TEST_F(PictureSetTest, GivesThePicturesTheirNamesOnlyOnceAllAreWritten)
{
    {
        PictureSet pictures(names, false);
        writeAll(pictures);
        for (const std::string& name : names) {
            EXPECT_FALSE(e2e::fileExists(name)) << name;
        }
        // The final names do not exist yet, so these entries are the temporaries: one for each
        // picture, in the same folder as the pictures.
        EXPECT_EQ(folder.names().size(), names.size());
        const PictureSet::Failure failure = pictures.place();
        EXPECT_EQ(failure.reason, "") << failure.name;
    }
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"spin-0.png", "spin-1.png", "spin-2.png"}));
    for (const std::string& name : names) {
        EXPECT_EQ(e2e::readFile(name), "picture") << name;
    }
}

TEST_F(PictureSetTest, AStepThatFailsLeavesNothing)
{
    {
        PictureSet pictures(names, false);
        ASSERT_EQ(pictures.write(0, picture), "");
        // The writer puts out nothing and only marks its stream as failed; that state alone has to
        // make write() report a reason. Step 0 has succeeded by then, so its temporary has to go
        // as well.
        EXPECT_NE(pictures.write(1, [](std::ostream& out) { out.setstate(std::ios::failbit); }), "");
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

// Under the system call filter no file can be made: every temporary is made
// first, and the writes only fill them.
TEST_F(PictureSetTest, MakesEveryTemporaryBeforeThePicturesAreWritten)
{
    {
        PictureSet pictures(names, false);
        const PictureSet::Failure failure = pictures.makeTemporaries();
        EXPECT_EQ(failure.reason, "") << failure.name;
        const std::vector<std::string> temporaries = folder.names();
        EXPECT_EQ(temporaries.size(), names.size());
        writeAll(pictures);
        // No file was made beside them.
        EXPECT_EQ(folder.names(), temporaries);
        EXPECT_EQ(pictures.place().reason, "");
    }
    for (const std::string& name : names) {
        EXPECT_EQ(e2e::readFile(name), "picture") << name;
    }
}

TEST_F(PictureSetTest, ATemporaryThatCannotBeMadeNamesItsPicture)
{
    // The first temporary can be made and the second cannot, as its folder does not exist. The
    // failure therefore has to name the second picture, and the first temporary must not stay
    // behind.
    const std::vector<std::string> elsewhere = {names[0], folder.file("missing/spin-1.png")};
    {
        PictureSet pictures(elsewhere, false);
        const PictureSet::Failure failure = pictures.makeTemporaries();
        EXPECT_EQ(failure.name, elsewhere[1]);
        EXPECT_EQ(failure.reason, "No such file or directory");
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

// A name that is taken after the run began: the pictures put in place
// before it are taken away again.
TEST_F(PictureSetTest, ANameTakenMeanwhileLeavesNoneOfThePictures)
{
    {
        PictureSet pictures(names, false);
        writeAll(pictures);
        // Takes the last of the three names, after the writes, so that two pictures come before
        // the one that cannot be placed.
        folder.write("spin-2.png", "someone else's");
        const PictureSet::Failure failure = pictures.place();
        EXPECT_EQ(failure.name, names[2]);
        EXPECT_EQ(failure.reason, "exists; --force replaces it");
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{"spin-2.png"});
    EXPECT_EQ(e2e::readFile(names[2]), "someone else's");
}

// Every name is checked before the first old picture is replaced.
TEST_F(PictureSetTest, ANameThatHasBecomeAFifoLeavesEveryOldPicture)
{
    folder.write("spin-0.png", "old");
    folder.write("spin-1.png", "old");
    {
        PictureSet pictures(names, true);
        writeAll(pictures);
        // The FIFO appears only after the set was built and written, so nothing but a check within
        // place() can notice it. It has the last name: a check made just before each replacement
        // would already have lost both old pictures.
        ASSERT_EQ(mkfifo(names[2].c_str(), 0600), 0);
        const PictureSet::Failure failure = pictures.place();
        EXPECT_EQ(failure.name, names[2]);
        EXPECT_EQ(failure.reason, "is a FIFO; --force replaces only files and symbolic links");
    }
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"spin-0.png", "spin-1.png", "spin-2.png"}));
    EXPECT_EQ(e2e::readFile(names[0]), "old");
    EXPECT_EQ(e2e::readFile(names[1]), "old");
    // Asked for its type and not read, since opening a FIFO for reading waits for a writer.
    EXPECT_TRUE(std::filesystem::is_fifo(names[2]));
}

} // namespace
