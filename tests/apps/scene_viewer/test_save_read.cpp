// readSave, as --watch reads each save: the trial in a child and the read
// for the window both read the same bytes, however the files change between
// them, and a save over the memory limit ends in the trial alone.

#include "HostileScenes.h"
#include "ReadingMemoryLimit.h"
#include "SceneFile.h"
#include "TestScenes.h"
#include "TrialRead.h"

#include <e2e/TemporaryDirectory.h>
#include <gtest/gtest.h>

#include <Inventor/SoDB.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>

#include <string>

namespace {

const std::string header = "#Inventor V2.1 ascii\n\n";
const std::string cubeScene = header + "Separator { Cube { } }\n";
// Longer than the cube's, so that the size tells the two apart too.
const std::string spheresScene = header + "Separator { Sphere { } Sphere { } }\n";

const SaveLimits enough{defaultReadingMegabytes, "scene_viewer: scene.iv: cannot be shown: too big"};

// A search does not look inside File nodes; a traversal does.
int countOf(SoSeparator* root, SoType type)
{
    int count = 0;
    SoCallbackAction traversal;
    traversal.addPreCallback(
        type,
        [](void* data, SoCallbackAction*, const SoNode*) {
            ++*static_cast<int*>(data);
            return SoCallbackAction::CONTINUE;
        },
        &count);
    traversal.apply(root);
    return count;
}

class SaveReading : public testing::Test {
protected:
    static void SetUpTestSuite() { SoDB::init(); }

    // Whether the scene read holds the cube and no sphere (true), or the
    // two spheres and no cube (false); fails the test for anything else.
    static bool showsTheCube(const SaveRead& save)
    {
        EXPECT_FALSE(save.failed) << save.scene.problem;
        EXPECT_EQ(save.scene.problem, "");
        if (save.scene.root == nullptr) {
            ADD_FAILURE() << "no scene";
            return false;
        }
        const int cubes = countOf(save.scene.root, SoCube::getClassTypeId());
        const int spheres = countOf(save.scene.root, SoSphere::getClassTypeId());
        save.scene.root->unref();
        EXPECT_TRUE((cubes == 1 && spheres == 0) || (cubes == 0 && spheres == 2)) << cubes << " " << spheres;
        return cubes == 1;
    }

    e2e::TemporaryDirectory folder;
};

TEST_F(SaveReading, ReadsTheBytesTheTrialReadThoughTheSaveIsRewrittenInBetween)
{
    const std::string path = folder.write("scene.iv", cubeScene);
    int between = 0;
    const SaveRead save = readSave(path, enough, [&] {
        ++between;
        folder.write("scene.iv", spheresScene);
    });
    EXPECT_EQ(between, 1);
    EXPECT_TRUE(showsTheCube(save));
}

TEST_F(SaveReading, ReadsAgainWhenAnIncludedFileChangesBetweenTheTrialAndTheRead)
{
    folder.write("part.iv", cubeScene);
    const std::string path = folder.write("scene.iv", header + "Separator { File { name \"part.iv\" } }\n");
    int between = 0;
    const SaveRead save = readSave(path, enough, [&] {
        if (++between == 1) {
            folder.write("part.iv", spheresScene);
        }
    });
    // The first read here found the file changed since the trial; the
    // second trial saw the spheres, and so did the read after it.
    EXPECT_EQ(between, 2);
    EXPECT_FALSE(showsTheCube(save));
}

TEST_F(SaveReading, GivesUpOnAnIncludedFileThatChangesEachTime)
{
    folder.write("part.iv", cubeScene);
    const std::string path = folder.write("scene.iv", header + "Separator { File { name \"part.iv\" } }\n");
    int between = 0;
    const SaveRead save = readSave(path, enough, [&] {
        ++between;
        folder.write("part.iv", between % 2 == 1 ? spheresScene : cubeScene);
    });
    EXPECT_EQ(between, 3);
    EXPECT_TRUE(save.failed);
    EXPECT_EQ(save.scene.root, nullptr);
    EXPECT_EQ(save.scene.problem, "the files it includes changed each time it was read");
}

TEST_F(SaveReading, AnUnchangedSaveIsReadOnceWithItsIncludes)
{
    folder.write("part.iv", cubeScene);
    const std::string path = folder.write("scene.iv", header + "Separator { File { name \"part.iv\" } }\n");
    int between = 0;
    const SaveRead save = readSave(path, enough, [&] { ++between; });
    EXPECT_EQ(between, 1);
    EXPECT_EQ(save.scene.paths, (std::vector<std::string>{path, folder.file("part.iv")}));
    EXPECT_TRUE(showsTheCube(save));
}

TEST_F(SaveReading, ASaveLargerThanTheLimitIsNotCopied)
{
    const std::string path = folder.write("scene.iv", manyPointsScene(200000));
    const SaveRead save = readSave(path, {1, "unused"});
    EXPECT_TRUE(save.failed);
    EXPECT_EQ(save.scene.root, nullptr);
    EXPECT_EQ(save.scene.problem, readingNeedsMore(1));
}

TEST_F(SaveReading, ATrialThatNeedsMoreThanTheLimitEndsWithTheLimitsLine)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's operator new reports an allocation it cannot make and ends the process itself";
#endif
    // Half a megabyte that Coin reads into 120 MB.
    const std::string path = folder.file("scene.iv.gz");
    writeGzippedPoints(path, 10000000);
    const std::string line = "scene_viewer: scene.iv.gz: cannot be shown: " + readingNeedsMore(64);
    testing::internal::CaptureStderr();
    const SaveRead save = readSave(path, {64, line});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line + "\n");
    EXPECT_TRUE(save.failed);
    EXPECT_EQ(save.scene.root, nullptr);
    // Said by the trial itself.
    EXPECT_EQ(save.scene.problem, "");
}

} // namespace
