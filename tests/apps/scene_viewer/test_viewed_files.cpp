/*
 * Tests the one line that names several files and the scene graph that ViewedFiles builds from
 * them. Scenes written as Inventor text are read and handed to place() by file index; root() and
 * summaryLines() are then compared with node counts and summaries of the same scenes. With two
 * files, each scene gets a separator of its own and loses its cameras; with one, the scene itself
 * is the root.
 */
#include "SceneNames.h"
#include "SceneSummary.h"
#include "TestScenes.h"
#include "ViewedFiles.h"

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShape.h>

#include <string>
#include <vector>

namespace {

struct NamesCase : e2e::NamedRow {
    std::vector<std::string> names;
    std::string together;
};

// The length counts the separators: 28 + 2 + 30 bytes make 60 and stay whole, while 28 + 2 + 31
// make 61 and leave only the first name and a count of the others, so 40 names give "39 more".
const NamesCase namesCases[] = {
    {{"one"}, {"models/car.wrl"}, "models/car.wrl"},
    {{"three"}, {"a.stl", "b.obj", "c.wrl"}, "a.stl, b.obj, c.wrl"},
    // 60 bytes joined: the longest that is not cut.
    {{"just_short_enough"},
     {std::string(28, 'a'), std::string(30, 'b')},
     std::string(28, 'a') + ", " + std::string(30, 'b')},
    {{"a_byte_too_long"}, {std::string(28, 'a'), std::string(31, 'b')}, std::string(28, 'a') + " + 1 more"},
    {{"many"}, std::vector<std::string>(40, "part.iv"), "part.iv + 39 more"},
    // A long first name is no reason to say less than one name.
    {{"one_long"}, {std::string(100, 'x')}, std::string(100, 'x')},
};

class SceneViewerNamesTogether : public testing::TestWithParam<NamesCase> {};

TEST_P(SceneViewerNamesTogether, NameTheFilesOrCountThemPastTheLength)
{
    EXPECT_EQ(namesTogether(GetParam().names), GetParam().together);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerNamesTogether, testing::ValuesIn(namesCases), e2e::RowName());

// Counts paths from the root, not distinct nodes: a cube in a group used twice counts as two.
// Types derived from the given one match too, so SoCamera finds perspective and orthographic
// cameras alike.
int countOf(SoNode* root, SoType type)
{
    SoSearchAction search;
    search.setType(type);
    search.setInterest(SoSearchAction::ALL);
    // Without this the search would skip the children a Switch has not chosen, and a camera left
    // there would go unseen.
    search.setSearchingAll(TRUE);
    search.apply(root);
    return search.getPaths().getLength();
}

const std::string header = "#Inventor V2.1 ascii\n\n";

// Files shown with a cube of their own: their cameras wherever a file may
// put them.
struct CamerasCase : e2e::NamedRow {
    std::string scene;
};

const CamerasCase camerasCases[] = {
    {{"none"}, header + "Separator { Cube { } }\n"},
    {{"first"}, header + "Separator { PerspectiveCamera { } Cube { } }\n"},
    {{"two_in_a_group"}, header + "Separator { OrthographicCamera { } Group { PerspectiveCamera { } Cube { } } }\n"},
    {{"used_twice_in_one_group"}, header + "Separator { DEF C PerspectiveCamera { } Cube { } USE C }\n"},
    // The second time the group's first child is the cube.
    {{"in_a_group_used_twice"}, header + "Separator { DEF G Group { PerspectiveCamera { } Cube { } } USE G }\n"},
    {{"in_a_switch_not_chosen"}, header + "Separator { Switch { whichChild -1 PerspectiveCamera { } } Cube { } }\n"},
};

class SceneViewerViewedFiles : public testing::TestWithParam<CamerasCase> {};

// Two files shown together: the other a sphere with a camera of its own.
TEST_P(SceneViewerViewedFiles, ShowEachFileInAPartOfItsOwnWithoutItsCamerasCountedAsRead)
{
    SoSeparator* first = readScene(GetParam().scene);
    ASSERT_NE(first, nullptr);
    SoSeparator* second = readScene(header + "Separator { PerspectiveCamera { } Sphere { } }\n");
    ASSERT_NE(second, nullptr);
    // Both summaries are taken before place(), which removes the cameras from these same nodes:
    // made later, they would be of scenes already without them.
    const std::string firstLine = sceneSummary("first.iv", first) + "\n";
    const std::string secondLine = sceneSummary("second.iv", second) + "\n";
    const int shapes = countOf(first, SoShape::getClassTypeId()) + countOf(second, SoShape::getClassTypeId());

    ViewedFiles files({"first.iv", "second.iv"});
    // The last file is placed first, to show that a file not yet placed adds no line and that the
    // final lines follow the order of the files, not that of the calls.
    files.place(1, second);
    EXPECT_EQ(files.summaryLines(), secondLine);
    files.place(0, first);
    ASSERT_EQ(files.root()->getNumChildren(), 2);
    for (int part = 0; part < 2; ++part) {
        auto* separator = static_cast<SoGroup*>(files.root()->getChild(part));
        ASSERT_TRUE(separator->isOfType(SoSeparator::getClassTypeId()));
        ASSERT_EQ(separator->getNumChildren(), 1);
        EXPECT_EQ(separator->getChild(0), part == 0 ? first : second);
    }
    EXPECT_EQ(countOf(files.root(), SoCamera::getClassTypeId()), 0);
    // Equal counts show that the shapes stayed when the cameras went: for the group used twice,
    // two cubes and the sphere make 3 before and after.
    EXPECT_EQ(countOf(files.root(), SoShape::getClassTypeId()), shapes);
    EXPECT_EQ(files.summaryLines(), firstLine + secondLine);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerViewedFiles, testing::ValuesIn(camerasCases), e2e::RowName());

TEST(SceneViewerViewedFiles, ASecondPlaceOfAFileReplacesItsPartAlone)
{
    SoSeparator* cube = readScene(header + "Separator { Cube { } }\n");
    SoSeparator* sphere = readScene(header + "Separator { Sphere { } }\n");
    SoSeparator* cone = readScene(header + "Separator { PerspectiveCamera { } Cone { } }\n");
    ASSERT_TRUE(cube != nullptr && sphere != nullptr && cone != nullptr);
    const std::string sphereLine = sceneSummary("b.iv", sphere) + "\n";
    const std::string coneLine = sceneSummary("a.iv", cone) + "\n";
    ViewedFiles files({"a.iv", "b.iv"});
    files.place(0, cube);
    files.place(1, sphere);
    files.place(0, cone);
    EXPECT_EQ(static_cast<SoGroup*>(files.root()->getChild(0))->getChild(0), cone);
    EXPECT_EQ(static_cast<SoGroup*>(files.root()->getChild(1))->getChild(0), sphere);
    // The cube's line is gone with its part, and the cone's stands in its place, ahead of the
    // sphere's.
    EXPECT_EQ(files.summaryLines(), coneLine + sphereLine);
}

// One file is shown as it was read, its camera and all.
TEST(SceneViewerViewedFiles, OneFileIsShownAsRead)
{
    SoSeparator* scene = readScene(header + "Separator { PerspectiveCamera { } Cube { } }\n");
    ASSERT_NE(scene, nullptr);
    ViewedFiles files({"a.iv"});
    EXPECT_EQ(files.root(), nullptr);
    EXPECT_EQ(files.summaryLines(), "");
    files.place(0, scene);
    EXPECT_EQ(files.root(), scene);
    EXPECT_EQ(countOf(files.root(), SoCamera::getClassTypeId()), 1);
    // This summary can be made after place(), since a lone scene keeps its camera.
    EXPECT_EQ(files.summaryLines(), sceneSummary("a.iv", scene) + "\n");
}

} // namespace
