#include "CoinLibraries.h"
#include "HostileScenes.h"
#include "RootGivenUp.h"
#include "SceneFile.h"
#include "SceneScreening.h"
#include "TestScenes.h"

#include <e2e/Command.h>
#include <e2e/TableRow.h>
#include <e2e/TemporaryDirectory.h>
#include <glutwin/GlutMaster.h>
#include <gtest/gtest.h>

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/lists/SbStringList.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// What makeEntry puts at the path; gzippedTruncated keeps the first half of the compressed bytes,
// and nothing leaves the path without an entry.
enum class Make { file, gzipped, gzippedTruncated, folder, fifo, nothing };

struct SceneFileCase : e2e::NamedRow {
    Make make;
    // Called by makeEntry while the test runs, after SetUpTestSuite has started Coin, and not
    // while the table is being built. The folder, fifo and nothing rows never call it.
    std::function<std::string()> contents;
    // For a scene: its top-level children; -1 when no scene is expected.
    int children;
    // The problem reported, exactly; empty: none.
    std::string problem;
};

std::string text(const std::string& s)
{
    return s;
}

const SceneFileCase sceneFileCases[] = {
    {"inventor_ascii", Make::file, [] { return inventorScene(); }, 3, ""},
    {"inventor_binary", Make::file, binaryScene, 3, ""},
    {"vrml1", Make::file, [] { return vrml1Scene(); }, 3, ""},
    {"vrml2", Make::file, [] { return vrml2Scene(); }, 2, ""},
    {"inventor_gzip", Make::gzipped, [] { return inventorScene(); }, 3, ""},
    {"inventor_binary_gzip", Make::gzipped, binaryScene, 3, ""},
    {"vrml2_gzip", Make::gzipped, [] { return vrml2Scene(); }, 2, ""},
    // Nothing to see, but a scene all the same.
    {"header_only", Make::file, [] { return text("#Inventor V2.1 ascii\n"); }, 0, ""},
    // Read as far as it goes: the complaint stays, so it can be shown.
    {"trailing_brace", Make::file, [] { return inventorScene() + "}\n"; }, 3,
     "line 4: Erroneous character(s) after end of scenegraph: \"}\". This message will only be shown once for "
     "this file, but more errors might be present"},
    {"missing", Make::nothing, [] { return text(""); }, -1, "no such file"},
    {"folder", Make::folder, [] { return text(""); }, -1, "is a folder, not a scene file"},
    // A named pipe without a writer would block the reader for ever.
    {"named_pipe", Make::fifo, [] { return text(""); }, -1, "is not a regular file"},
    {"empty", Make::file, [] { return text(""); }, -1, "is empty"},
    {"no_header_line", Make::file, [] { return text("Separator { Cube { } }\n"); }, -1,
     "is not an Inventor or VRML file"},
    {"garbage", Make::file, garbage, -1, "is not an Inventor or VRML file"},
    {"truncated_mid_node", Make::file, [] { return text("#Inventor V2.1 ascii\nSeparator { Cube { width 0."); }, -1,
     "cannot be read: line 2: Expected '}'; got EOF for Cube"},
    {"truncated_after_a_node", Make::file, [] { return text("#Inventor V2.1 ascii\nSeparator { Cube { } }\nSepar"); },
     -1, "cannot be read: line 3: Expected '{'; got EOF"},
    {"unknown_node", Make::file, [] { return text("#Inventor V2.1 ascii\nSeparator { Cubicle { } }\n"); }, -1,
     "cannot be read: line 2: Node type ``Cubicle'' not recognized."},
    {"truncated_binary", Make::file, [] { return binaryScene().substr(0, 60); }, -1,
     "cannot be read: position 0: Premature end of file"},
    {"truncated_gzip", Make::gzippedTruncated, [] { return inventorScene(); }, -1,
     "cannot be read: line 3: Unknown field \"di\" in \"Material\""},
    {"gzip_of_garbage", Make::gzipped, garbage, -1,
     "is compressed with gzip but holds no Inventor or VRML file that Coin can read"},
    // Refused before Coin reads them, or once it has.
    {"contains_itself", Make::file, [] { return text("#Inventor V2.1 ascii\nDEF A Separator { Cube { } USE A }\n"); },
     -1, "the node A contains itself"},
    {"nested_too_deep_gzip", Make::gzipped, [] { return nestedToDepth(deepestNestingAllowed() + 1); }, -1,
     nestingProblem(deepestNestingAllowed() + 1)},
    {"binary_nested_too_deep", Make::file, [] { return binaryOf(nestedToDepth(deepestNestingAllowed() + 1)); }, -1,
     nestingProblem(deepestNestingAllowed() + 1)},
    {"binary_nested_to_the_limit", Make::file, [] { return binaryOf(nestedToDepth(deepestNestingAllowed())); }, 1, ""},
    // Names from strings: Coin reads no string of a binary file longer than
    // 10240 bytes itself.
    {"binary_font_named_by_70000_bytes", Make::file,
     [] {
         return replacedOnce(binaryOf("#Inventor V2.1 ascii\nSeparator { FontStyle { name \"ABCD\" } Text2 { } }\n"),
                             binaryString("ABCD"), binaryString(std::string(70000, 'N')));
     },
     -1, "cannot be read: position 88: String too long (70000 characters) -- file probably corrupt."},
    {"a_string_behind_a_hash", Make::file, labelBehindAHash, -1, stringProblem(71000)},
    // Read without the part that held the kit, which Coin would have freed
    // while it read it.
    {"binary_kit_using_itself", Make::file, [] { return binaryKitUsingItself("ShapeKit", "shape"); }, 1, ""},
    // Counts in binary files, and numbers as large that are no counts.
    {"binary_count_past_the_bytes_left", Make::file,
     [] {
         return replacedOnce(binaryOf("#Inventor V2.1 ascii\nSeparator { Coordinate3 { point [ 1 2 3 ] } }\n"),
                             binaryString("point") + binaryNumber(1), binaryString("point") + binaryNumber(2147483647));
     },
     -1, "asks for 2147483647 values in one field, more than the 16 bytes left in the file can hold"},
    {"binary_large_numbers", Make::file,
     [] {
         return binaryOf("#Inventor V2.1 ascii\nSeparator { Switch { whichChild 2000000000 }\n"
                         "PackedColor { orderedRGBA [ 0xffffffff, 0xff0000ff ] } }\n");
     },
     2, ""},
    // Nesting that the scan cannot see, stopped before the stack ends, and
    // refused after the read when the stack holds it.
    {"binary_nested_a_million_levels", Make::file, [] { return binaryNestedToDepth(1000000); }, -1,
     tooDeepToReadProblem()},
    {"nesting_hidden_in_strings", Make::file, [] { return nestingHiddenInStrings(1000000); }, -1,
     tooDeepToReadProblem()},
    {"nesting_hidden_in_strings_within_the_stack", Make::file,
     [] { return nestingHiddenInStrings(deepestNestingAllowed() + 1); }, -1,
     nestingProblem(deepestNestingAllowed() + 2)},
};

// Creates the row's entry in the directory and returns the path to read, which ends in .gz for the
// compressed kinds. The directory must outlive the path's use.
std::string makeEntry(const e2e::TemporaryDirectory& directory, const SceneFileCase& row)
{
    const std::string path = directory.file("scene");
    switch (row.make) {
    case Make::file: directory.write("scene", row.contents()); break;
    case Make::gzipped:
        directory.write("scene", row.contents());
        // gzip replaces scene with scene.gz, hence the other path returned. With -n it stores no
        // name or time, so the same contents give the same bytes.
        e2e::runChecked({"gzip", "-n", path}, "");
        return path + ".gz";
    case Make::gzippedTruncated: {
        directory.write("scene", row.contents());
        e2e::runChecked({"gzip", "-n", path}, "");
        const std::string compressed = e2e::readFile(path + ".gz");
        // Overwrites the whole archive with its first half: of 200 bytes, 100 stay. The gzip
        // header survives, so the reader gets some text before the data ends.
        return directory.write("scene.gz", compressed.substr(0, compressed.size() / 2));
    }
    case Make::folder: std::filesystem::create_directory(path); break;
    case Make::fifo: mkfifo(path.c_str(), 0644); break;
    case Make::nothing: break;
    }
    return path;
}

class SceneViewerSceneFile : public testing::TestWithParam<SceneFileCase> {
protected:
    static void SetUpTestSuite()
    {
        nameCoinsRuntimeLibraries();
        // With the nodekits and draggers, as the viewer reads.
        GlutMaster::initInventor();
    }
};

TEST_P(SceneViewerSceneFile, ReadsTheSceneOrSaysWhyNot)
{
    const SceneFileCase& row = GetParam();
    e2e::TemporaryDirectory directory;
    const std::string path = makeEntry(directory, row);
    const SceneFileRead read = readSceneFile(path);
    // Compared before the branch, so rows with and without a root both have their message checked.
    EXPECT_EQ(read.problem, row.problem);
    if (row.children < 0) {
        EXPECT_EQ(read.root, nullptr);
        return;
    }
    ASSERT_NE(read.root, nullptr);
    EXPECT_EQ(read.root->getNumChildren(), row.children);
    // The root arrives with a reference that the caller has to give back; without this the graph
    // would leak.
    read.root->unref();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerSceneFile, testing::ValuesIn(sceneFileCases), e2e::RowName());

struct Count {
    ReadPass pass;
    std::uint64_t done;
    std::uint64_t size;
};

struct ReadCountCase : e2e::NamedRow {
    Make make;
    std::function<std::string()> contents;
    // A compressed binary file is read through for its length before Coin
    // reads it; any other file is checked as Coin reads it.
    bool measuredFirst;
};

// Larger than the buffers of the scan and of Coin's reader, so that each
// pass counts more than once.
const ReadCountCase readCountCases[] = {
    {"inventor_ascii", Make::file, [] { return manyPointsScene(200000); }, false},
    {"inventor_gzip", Make::gzipped, [] { return manyPointsScene(200000); }, false},
    {"inventor_binary_gzip", Make::gzipped, [] { return binaryOf(manyPointsScene(200000)); }, true},
};

class SceneViewerReadCount : public testing::TestWithParam<ReadCountCase> {
protected:
    static void SetUpTestSuite() { SoDB::init(); }
};

TEST_P(SceneViewerReadCount, FollowsCoinsReadToTheFilesSize)
{
    const ReadCountCase& row = GetParam();
    e2e::TemporaryDirectory directory;
    const std::string path = makeEntry(directory, {{row.name}, row.make, row.contents, 0, ""});
    const auto size = static_cast<std::uint64_t>(std::filesystem::file_size(path));
    std::vector<Count> counts;
    const SceneFileRead read = readSceneFile(path, [&counts](ReadPass pass, std::uint64_t done, std::uint64_t size) {
        counts.push_back({pass, done, size});
    });
    ASSERT_NE(read.root, nullptr) << read.problem;
    read.root->unref();

    std::size_t checks = 0;
    std::size_t reads = 0;
    std::uint64_t lastChecked = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const Count& count = counts[i];
        EXPECT_EQ(count.size, size) << i;
        if (count.pass == ReadPass::checking) {
            ++checks;
            lastChecked = count.done;
        } else {
            ++reads;
        }
        if (i == 0) {
            continue;
        }
        const Count& before = counts[i - 1];
        EXPECT_FALSE(before.pass == ReadPass::reading && count.pass == ReadPass::checking) << i;
        if (before.pass == count.pass) {
            EXPECT_GE(count.done, before.done) << i;
        }
    }
    EXPECT_EQ(checks > 0, row.measuredFirst) << checks;
    if (row.measuredFirst) {
        EXPECT_GT(checks, 1u);
        EXPECT_EQ(lastChecked, size);
    }
    EXPECT_GT(reads, 1u);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back().pass, ReadPass::reading);
    EXPECT_EQ(counts.back().done, size);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerReadCount, testing::ValuesIn(readCountCases), e2e::RowName());

// Appends `text` to the file at `path`.
void append(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "ab");
    ASSERT_NE(file, nullptr) << path;
    EXPECT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    EXPECT_EQ(std::fclose(file), 0);
}

// Writes `text` into the file at `path` at `offset`, in place.
void overwrite(const std::string& path, long offset, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr) << path;
    EXPECT_EQ(std::fseek(file, offset, SEEK_SET), 0);
    EXPECT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    EXPECT_EQ(std::fclose(file), 0);
}

// Calls `change` once, as soon as Coin has had its first block of the file.
ReadCount onceCoinHasReadSome(const std::function<void()>& change)
{
    return [change, done = false](ReadPass pass, std::uint64_t, std::uint64_t) mutable {
        if (pass == ReadPass::reading && !done) {
            done = true;
            change();
        }
    };
}

std::string openedBraces(int count)
{
    std::string braces;
    for (int i = 0; i < count; ++i) {
        braces += "Separator {\n";
    }
    return braces;
}

// A download still being written: the levels appended after Coin's first
// block would overflow the stack of Coin's reader, were they not checked
// as they reach it.
TEST_F(SceneViewerSceneFile, ReadsTheBytesAFileGainsWhileItIsReadThroughTheChecks)
{
    e2e::TemporaryDirectory directory;
    const std::string path = directory.write("scene.iv", manyPointsScene(200000));
    const SceneFileRead read = readSceneFile(path,
                                             onceCoinHasReadSome([&path] { append(path, openedBraces(1000000)); }));
    EXPECT_EQ(read.problem, nestingProblem(1000000));
    EXPECT_EQ(read.root, nullptr);
}

TEST_F(SceneViewerSceneFile, ReadsTheBytesRewrittenWhileItIsReadThroughTheChecks)
{
    e2e::TemporaryDirectory directory;
    const std::string levels = openedBraces(100000);
    const std::string path = directory.write(
        "scene.iv", "#Inventor V2.1 ascii\nCube { }\n#" + std::string(2 * levels.size(), 'x') + "\n");
    const long middle = static_cast<long>(levels.size());
    const SceneFileRead read = readSceneFile(path,
                                             onceCoinHasReadSome([&] { overwrite(path, middle, "\n" + levels); }));
    EXPECT_EQ(read.problem, nestingProblem(100000));
    EXPECT_EQ(read.root, nullptr);
}

// A binary file ends where it ended when it was opened: the bytes its
// counts were measured against.
TEST_F(SceneViewerSceneFile, ReadsABinaryFileToTheLengthItHadWhenItWasOpened)
{
    e2e::TemporaryDirectory directory;
    const std::string path = directory.write("scene.iv", binaryOf(manyPointsScene(200000)));
    const SceneFileRead read = readSceneFile(path,
                                             onceCoinHasReadSome([&path] { append(path, binaryNestedToDepth(1000)); }));
    EXPECT_EQ(read.problem, "");
    ASSERT_NE(read.root, nullptr);
    EXPECT_EQ(read.root->getNumChildren(), 3);
    read.root->unref();
}

// Copies the names out of Coin's own list, so that a copy taken before a read can be compared with
// one taken after it.
std::vector<std::string> searchFolders()
{
    std::vector<std::string> folders;
    const SbStringList& list = SoInput::getDirectories();
    for (int i = 0; i < list.getLength(); ++i) {
        folders.push_back(list[i]->getString());
    }
    return folders;
}

// A search does not look inside File nodes and Inlines; a traversal does.
bool contains(SoNode* root, SoType type)
{
    bool found = false;
    SoCallbackAction traversal;
    traversal.addPreCallback(
        type,
        [](void* data, SoCallbackAction*, const SoNode*) {
            *static_cast<bool*>(data) = true;
            // The traversal goes on after a match, which is harmless: found is only ever set to
            // true. The callback is a plain function pointer and cannot capture, so it reaches
            // found through the data pointer.
            return SoCallbackAction::CONTINUE;
        },
        &found);
    traversal.apply(root);
    return found;
}

// Uses the fixture for its suite set-up alone; there is no row here, so GetParam must not be
// called.
TEST_F(SceneViewerSceneFile, ReadsEachRelativeIncludeFromItsOwnFilesFolder)
{
    e2e::TemporaryDirectory directory;
    std::filesystem::create_directories(directory.file("parts/small"));
    // The chain runs model.iv, parts/a.iv, parts/small/b.wrl, parts/small/c.iv, parts/small/d.iv.
    // Each name is relative to the file that holds it: "small/b.wrl" is found only from parts,
    // "c.iv" and "d.iv" only from parts/small.
    const std::string top = directory.write("model.iv",
                                            "#Inventor V2.1 ascii\nSeparator { File { name \"parts/a.iv\" } }\n");
    directory.write("parts/a.iv", "#Inventor V2.1 ascii\nSeparator { Cube { } File { name \"small/b.wrl\" } }\n");
    directory.write("parts/small/b.wrl", "#VRML V2.0 utf8\nGroup { children [ Inline { url \"c.iv\" } ] }\n");
    directory.write("parts/small/c.iv", "#Inventor V2.1 ascii\nSeparator { Sphere { } File { name \"d.iv\" } }\n");
    // Found in the including file's folder, not in the scene file's.
    directory.write("parts/small/d.iv", "#Inventor V2.1 ascii\nCone { }\n");
    // A decoy with a cube in place of the cone: if it were taken for c.iv's include, the check for
    // SoCone would fail.
    directory.write("d.iv", "#Inventor V2.1 ascii\nCube { }\n");
    const std::vector<std::string> foldersBefore = searchFolders();

    const SceneFileRead read = readSceneFile(top);
    EXPECT_EQ(read.problem, "");
    ASSERT_NE(read.root, nullptr);
    // The cube shows that a.iv was read, the sphere that c.iv was reached through the Inline in
    // b.wrl, and the cone that the right d.iv was taken.
    EXPECT_TRUE(contains(read.root, SoCube::getClassTypeId()));
    EXPECT_TRUE(contains(read.root, SoSphere::getClassTypeId()));
    EXPECT_TRUE(contains(read.root, SoCone::getClassTypeId()));
    read.root->unref();
    // Inventor's search list is the whole process's: the read leaves it as
    // it found it.
    EXPECT_EQ(searchFolders(), foldersBefore);
}

TEST(SceneViewerSceneFileDeathTest, SaysWhenTheFileCannotBeRead)
{
    // In this style the child starts the test program afresh and runs this test up to EXPECT_EXIT,
    // so it makes its own folder and file, and does not inherit a Coin already started by other
    // tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    e2e::TemporaryDirectory directory;
    // If the folder shut the user out, the same "Permission denied" would come from the folder and
    // the file's own mode would go untested.
    ASSERT_EQ(chmod(directory.path().c_str(), 0755), 0);
    const std::string path = directory.write("scene.iv", inventorScene());
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // The child reports through its exit status, 3 for no root and 4 for a root, and through
    // stderr. The brackets and anchors make the pattern cover the whole message, so extra output
    // fails the test.
    EXPECT_EXIT(
        {
            giveUpRoot();
            SoDB::init();
            const SceneFileRead read = readSceneFile(path);
            std::fprintf(stderr, "[%s]\n", read.problem.c_str());
            // Ends without the exit handlers: nobody cannot read the leak
            // check's suppressions in a private checkout (the other rows run
            // the same reading under the leak check).
            std::_Exit(read.root == nullptr ? 3 : 4);
        },
        testing::ExitedWithCode(3), "^\\[cannot be read: Permission denied\\]\n$");
}

} // namespace
