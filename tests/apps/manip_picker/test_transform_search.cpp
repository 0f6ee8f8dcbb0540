/*
 * Checks findTransformPath, which turns the path of a pick into a path to the transform that
 * applies to its tail, and stopsTransformSearch, which tells the nodes its scan may not pass. From
 * a shape the scan goes back over the earlier siblings, from a group it goes over the children,
 * and a node kit leads to its transform part. Where the scan finds no transform, a new one is
 * inserted into the group. The tests build small groups under one root, search, and compare both
 * the returned path and the children left behind.
 */
#include "FullPathTail.h"
#include "SelectionPath.h"
#include "TransformSearch.h"

#include <glutwin/GlutMaster.h>

#include <Inventor/manips/SoTrackballManip.h>
#include <Inventor/nodekits/SoWrapperKit.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSelection.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TransformSearch : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GlutMaster::initInventor(); }

    void SetUp() override
    {
        root = new SoSeparator;
        root->ref();
    }
    void TearDown() override { root->unref(); }

    // A path from the root through the given nodes, each a child of the one
    // before.
    SoPath* pathTo(std::vector<SoNode*> nodes)
    {
        // The root is the head, so a group and a shape give a path of length 3. The path is
        // returned without a reference: each test refs it before searching and unrefs it at the
        // end.
        auto* path = new SoPath(root);
        for (SoNode* node : nodes) {
            path->append(node);
        }
        return path;
    }

    SoSeparator* root = nullptr;
};

// Keeps the children in the order given, which decides what a scan meets first. The group is
// returned unreferenced; the tests add it to the root at once, which then keeps it alive.
SoGroup* groupOf(std::vector<SoNode*> children)
{
    auto* group = new SoSeparator;
    for (SoNode* child : children) {
        group->addChild(child);
    }
    return group;
}

} // namespace

TEST(StopsTransformSearch, StopsAtGroupsShapesCamerasAndLightsOnly)
{
    // This test has no fixture, so it initialises Inventor itself before the table constructs its
    // nodes.
    GlutMaster::initInventor();
    struct Row {
        const char* name;
        SoNode* node;
        // A transform has false because it is what the search looks for, and a manipulator is a
        // transform too. A node kit has false although it holds other nodes: its class does not
        // derive from SoGroup.
        bool stops;
    };
    const Row rows[] = {
        {"group", new SoGroup, true},
        {"separator", new SoSeparator, true},
        {"selection", new SoSelection, true},
        {"cube", new SoCube, true},
        {"sphere", new SoSphere, true},
        {"camera", new SoPerspectiveCamera, true},
        {"light", new SoDirectionalLight, true},
        {"material", new SoMaterial, false},
        {"transform", new SoTransform, false},
        {"translation", new SoTranslation, false},
        {"manipulator", new SoTrackballManip, false},
        {"node kit", new SoWrapperKit, false},
    };
    for (const Row& row : rows) {
        // The pair of ref and unref takes the count from zero to one and back, which deletes the
        // node after its check.
        row.node->ref();
        EXPECT_EQ(stopsTransformSearch(row.node), row.stops) << row.name;
        row.node->unref();
    }
}

TEST_F(TransformSearch, FirstSearchFromTheSphereInsertsATransformBeforeItAndTheNextFindsIt)
{
    auto* material = new SoMaterial;
    auto* sphere = new SoSphere;
    SoGroup* group = groupOf({material, sphere});
    root->addChild(group);
    SoPath* pick = pathTo({group, sphere});
    pick->ref();

    SoPath* first = findTransformPath(pick);
    ASSERT_NE(first, nullptr);
    first->ref();
    // The material does not stop the scan, which runs back to the start of the group without a
    // find. The new transform still goes directly before the sphere, at index 1, and not at the
    // start: material, transform, sphere.
    ASSERT_EQ(group->getNumChildren(), 3);
    EXPECT_EQ(group->getChild(0), material);
    ASSERT_EQ(group->getChild(1)->getTypeId(), SoTransform::getClassTypeId());
    EXPECT_EQ(group->getChild(2), sphere);
    EXPECT_EQ(first->getLength(), 3);
    EXPECT_EQ(first->getHead(), root);
    EXPECT_EQ(first->getNodeFromTail(1), group);
    EXPECT_EQ(first->getTail(), group->getChild(1));
    // The pick path follows the insertion: it still ends at the sphere.
    EXPECT_EQ(pick->getTail(), sphere);

    // The same pick again, with the sphere now at index 2: the scan back meets the inserted
    // transform at index 1 and adds nothing.
    SoPath* second = findTransformPath(pick);
    ASSERT_NE(second, nullptr);
    second->ref();
    EXPECT_EQ(group->getNumChildren(), 3);
    EXPECT_EQ(second->getTail(), first->getTail());

    second->unref();
    first->unref();
    pick->unref();
}

TEST_F(TransformSearch, FindsAnExistingTransformThatNoStoppingNodeHides)
{
    struct Row {
        const char* name;
        SoNode* transform;
        // The picked node's siblings before it, nearest last.
        std::vector<SoNode*> before;
        // In the last row this is the transform itself. Such a tail is its own answer, so the cube
        // before it, which would stop a scan, plays no part.
        SoNode* picked;
    };
    auto* material = new SoMaterial;
    auto* plain = new SoTransform;
    auto* manip = new SoTrackballManip;
    auto* selfTransform = new SoTransform;
    const Row rows[] = {
        // The scan from the cube passes the material to the cube's own transform.
        {"cube behind its material", plain, {plain, material}, new SoCube},
        // An attached manipulator is an SoTransform to the search.
        {"manipulator", manip, {new SoMaterial, manip}, new SoCube},
        {"transform tail", selfTransform, {new SoCube}, selfTransform},
    };
    for (const Row& row : rows) {
        std::vector<SoNode*> children = row.before;
        children.push_back(row.picked);
        SoGroup* group = groupOf(children);
        root->addChild(group);
        // Taken before the search because the rows differ: three children in the first two, two in
        // the last.
        const int childCount = group->getNumChildren();
        SoPath* pick = pathTo({group, row.picked});
        pick->ref();

        SoPath* found = findTransformPath(pick);
        ASSERT_NE(found, nullptr) << row.name;
        found->ref();
        EXPECT_EQ(found->getTail(), row.transform) << row.name;
        EXPECT_EQ(found->getNodeFromTail(1), group) << row.name;
        EXPECT_EQ(found->getLength(), 3) << row.name;
        EXPECT_EQ(group->getNumChildren(), childCount) << row.name << ": nothing inserted";
        found->unref();
        pick->unref();
    }
}

TEST_F(TransformSearch, AStoppingSiblingHidesAnEarlierTransformSoANewOneGoesBeforeTheShape)
{
    struct Row {
        const char* name;
        SoNode* sibling;
    };
    const Row rows[] = {
        {"light", new SoDirectionalLight},
        {"camera", new SoPerspectiveCamera},
        {"group", new SoGroup},
        {"shape", new SoCube},
    };
    for (const Row& row : rows) {
        auto* hidden = new SoTransform;
        auto* sphere = new SoSphere;
        // The scan back from the sphere at index 2 meets the sibling at index 1 and never gets to
        // the transform at index 0. The new transform takes index 2 and moves the sphere to 3.
        SoGroup* group = groupOf({hidden, row.sibling, sphere});
        root->addChild(group);
        SoPath* pick = pathTo({group, sphere});
        pick->ref();

        SoPath* found = findTransformPath(pick);
        ASSERT_NE(found, nullptr) << row.name;
        found->ref();
        ASSERT_EQ(group->getNumChildren(), 4) << row.name;
        EXPECT_EQ(group->getChild(0), hidden) << row.name;
        EXPECT_EQ(group->getChild(1), row.sibling) << row.name;
        EXPECT_EQ(group->getChild(3), sphere) << row.name;
        SoNode* inserted = group->getChild(2);
        EXPECT_EQ(inserted->getTypeId(), SoTransform::getClassTypeId()) << row.name;
        EXPECT_EQ(found->getTail(), inserted) << row.name;
        EXPECT_EQ(found->getNodeFromTail(1), group) << row.name;
        found->unref();
        pick->unref();
    }
}

TEST_F(TransformSearch, AGroupTailGetsATransformWhereTheScanOfItsChildrenStops)
{
    struct Row {
        const char* name;
        std::vector<SoNode*> children;
        // The index of the first child that stops the scan, or the number of children when none
        // does: 1 after a lone material, 0 in an empty group.
        int insertedAt;
    };
    const Row rows[] = {
        // The shape stops the scan: the transform after it is not used.
        {"material, shape, transform", {new SoMaterial, new SoCube, new SoTransform}, 1},
        {"empty group", {}, 0},
        {"only a material", {new SoMaterial}, 1},
    };
    for (const Row& row : rows) {
        SoGroup* group = groupOf(row.children);
        root->addChild(group);
        SoPath* pick = pathTo({group});
        pick->ref();

        SoPath* found = findTransformPath(pick);
        ASSERT_NE(found, nullptr) << row.name;
        found->ref();
        ASSERT_EQ(group->getNumChildren(), static_cast<int>(row.children.size()) + 1) << row.name;
        SoNode* inserted = group->getChild(row.insertedAt);
        EXPECT_EQ(inserted->getTypeId(), SoTransform::getClassTypeId()) << row.name;
        for (int index = 0; index < static_cast<int>(row.children.size()); ++index) {
            // Children from the insertion point on move up by one. In the first row the material
            // stays at 0, the cube goes from 1 to 2 and the old transform from 2 to 3, so the new
            // node at 1 cannot be mistaken for the old one.
            const int shifted = index < row.insertedAt ? index : index + 1;
            EXPECT_EQ(group->getChild(shifted), row.children[index]) << row.name << ", child " << index;
        }
        EXPECT_EQ(found->getTail(), inserted) << row.name;
        EXPECT_EQ(found->getNodeFromTail(1), group) << row.name;
        // One longer than the pick: root and group, then the transform as the new tail.
        EXPECT_EQ(found->getLength(), 3) << row.name;
        found->unref();
        pick->unref();
    }
}

TEST_F(TransformSearch, APathOfOneNodeHasNoTransform)
{
    auto* cube = new SoCube;
    root->addChild(cube);
    // The root is a group with a shape in it, which as the tail of a longer path would get a
    // transform. Alone in its path it gets none, and the result is null.
    auto* single = new SoPath(root);
    single->ref();

    EXPECT_EQ(findTransformPath(single), nullptr);
    EXPECT_EQ(root->getNumChildren(), 1) << "nothing inserted";
    single->unref();
}

TEST_F(TransformSearch, ANodeKitTailLeadsToItsTransformPartMadeIfMissing)
{
    struct Row {
        const char* name;
        bool withTransform;
    };
    const Row rows[] = {{"kit with a transform", true}, {"kit without one", false}};
    for (const Row& row : rows) {
        auto* kit = new SoWrapperKit;
        root->addChild(kit);
        auto* contents = new SoSeparator;
        auto* cube = new SoCube;
        contents->addChild(cube);
        kit->setPart("contents", contents);
        if (row.withTransform) {
            kit->set("transform { translation 3 -1 0 }");
        }
        // FALSE keeps getPart from making a missing part, so this look leaves the second kit
        // without a transform for the search to create.
        SoNode* partBefore = kit->getPart("transform", FALSE);
        ASSERT_EQ(partBefore != nullptr, row.withTransform) << row.name;

        // A pick inside the kit, as the selection node hands it over.
        SoPath* pick = selectionPathTo(root, cube);
        ASSERT_NE(pick, nullptr) << row.name;
        pick->ref();
        ASSERT_EQ(pick->getTail(), kit) << row.name << ": the public tail is the kit";

        SoPath* found = findTransformPath(pick);
        ASSERT_NE(found, nullptr) << row.name;
        found->ref();
        // FALSE again: a part found here in the second row was made by the search and not by this
        // call.
        SoNode* part = kit->getPart("transform", FALSE);
        ASSERT_NE(part, nullptr) << row.name;
        EXPECT_TRUE(part->isOfType(SoTransform::getClassTypeId())) << row.name;
        if (row.withTransform) {
            EXPECT_EQ(part, partBefore) << row.name << ": the existing part is used";
        }
        // The transform part lies inside the kit, beyond the public tail, so the full path has to
        // be read.
        EXPECT_EQ(fullTail(found), part) << row.name;
        EXPECT_EQ(found->getHead(), root) << row.name;
        // The picked cube lies in the contents, where a search from the cube itself would put a
        // transform beside it. The kit's own part is used instead, and the cube stays the only
        // child.
        EXPECT_EQ(contents->getNumChildren(), 1) << row.name << ": nothing inserted into the contents";
        found->unref();
        pick->unref();
    }
}
