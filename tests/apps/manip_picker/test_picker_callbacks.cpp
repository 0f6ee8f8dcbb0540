/*
 * Calls onSelection and onDeselection directly on a small scene graph and checks which node then
 * sits in each object's transform slot and what the remembered paths hold. A selection puts the
 * object's manipulator in place of the transform and remembers a path to it; a deselection puts a
 * plain transform back with the manipulator's last values and clears that path. The scene is
 * rebuilt for each test, but the manipulators and the path variables outlive it, so each test
 * deselects what it selected.
 */
#include "FullPathTail.h"
#include "PickerCallbacks.h"
#include "SelectionPath.h"

#include <glutwin/GlutMaster.h>

#include <Inventor/manips/SoHandleBoxManip.h>
#include <Inventor/manips/SoTrackballManip.h>
#include <Inventor/manips/SoTransformBoxManip.h>
#include <Inventor/nodekits/SoWrapperKit.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoTransform.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The picker's three objects, built as its window builds them, under a plain
// separator: the callbacks need no window and no selection node.
class PickerCallbacks : public ::testing::Test {
protected:
    // Runs once for the suite. Inventor has to be initialised before a node is constructed, so the
    // manipulators come second.
    static void SetUpTestSuite()
    {
        GlutMaster::initInventor();
        createManipulators();
    }

    void SetUp() override
    {
        root = new SoSeparator;
        // A new node has a reference count of zero. This reference keeps the root, and through it
        // the children, until TearDown gives it back.
        root->ref();

        kit = new SoWrapperKit;
        root->addChild(kit);
        auto* contents = new SoSeparator;
        kitCube = new SoCube;
        contents->addChild(kitCube);
        kit->setPart("contents", contents);
        kit->set("transform { translation 3 -1 0 }");

        cubeGroup = new SoSeparator;
        root->addChild(cubeGroup);
        auto* cubeTransform = new SoTransform;
        cubeTransform->translation.setValue(-4, 0, 0);
        cubeGroup->addChild(cubeTransform);
        cubeGroup->addChild(new SoMaterial);
        cube = new SoCube;
        cubeGroup->addChild(cube);

        sphereGroup = new SoSeparator;
        root->addChild(sphereGroup);
        // No transform here, unlike in the cube's group: the sphere's group starts with two
        // children, so its first selection has to insert one.
        sphereGroup->addChild(new SoMaterial);
        sphere = new SoSphere;
        sphereGroup->addChild(sphere);
    }
    void TearDown() override { root->unref(); }

    SoSeparator* root = nullptr;
    SoWrapperKit* kit = nullptr;
    SoCube* kitCube = nullptr;
    SoSeparator* cubeGroup = nullptr;
    SoCube* cube = nullptr;
    SoSeparator* sphereGroup = nullptr;
    SoSphere* sphere = nullptr;
};

} // namespace

TEST_F(PickerCallbacks, SelectionAttachesTheObjectsManipulatorAndDeselectionLeavesAPlainTransformWhereItWasMoved)
{
    struct Row {
        const char* name;
        SoNode* picked;
        SoTransformManip* manip;
        // The address of the path variable, because the callbacks assign it after this table is
        // built.
        SoPath** remembered;
        // Looked up anew at each call, since the node in the slot is replaced on selection and
        // again on deselection.
        std::function<SoNode*()> transformSlot;
        SbVec3f startTranslation;
    };
    const Row rows[] = {
        // The sphere's first selection inserts its transform between its
        // material and the sphere.
        {"sphere", sphere, sphereManip, &sphereManipPath, [this] { return sphereGroup->getChild(1); }, {0, 0, 0}},
        {"cube", cube, cubeManip, &cubeManipPath, [this] { return cubeGroup->getChild(0); }, {-4, 0, 0}},
        {"model", kitCube, kitManip, &kitManipPath, [this] { return kit->getPart("transform", FALSE); }, {3, -1, 0}},
    };
    for (const Row& row : rows) {
        SoPath* selection = selectionPathTo(root, row.picked);
        ASSERT_NE(selection, nullptr) << row.name;
        selection->ref();

        onSelection(nullptr, selection);
        // Holds for the later rows only because the sphere comes first: its selection takes the
        // group from two children to three.
        EXPECT_EQ(sphereGroup->getNumChildren(), 3) << row.name;
        ASSERT_NE(*row.remembered, nullptr) << row.name;
        // The model's manipulator is a part inside the kit, where the public tail of a path would
        // stop at the kit itself.
        EXPECT_EQ(fullTail(*row.remembered), row.manip) << row.name;
        EXPECT_EQ(row.transformSlot(), row.manip) << row.name;
        EXPECT_EQ(row.manip->translation.getValue(), row.startTranslation)
            << row.name << ": the manipulator takes over the transform's values";

        // An offset in all three axes tells the moved values from the starting ones: the cube goes
        // from (-4, 0, 0) to (-3, 2, 3).
        const SbVec3f moved = row.startTranslation + SbVec3f(1, 2, 3);
        row.manip->translation.setValue(moved);
        onDeselection(nullptr, selection);
        EXPECT_EQ(*row.remembered, nullptr) << row.name;
        SoNode* slot = row.transformSlot();
        ASSERT_NE(slot, nullptr) << row.name;
        // The exact type is compared because a manipulator derives from SoTransform and would pass
        // isOfType.
        ASSERT_EQ(slot->getTypeId(), SoTransform::getClassTypeId()) << row.name << ": a plain transform";
        EXPECT_EQ(static_cast<SoTransform*>(slot)->translation.getValue(), moved) << row.name;
        selection->unref();
    }
    EXPECT_EQ(sphereGroup->getNumChildren(), 3) << "the inserted transform stays";
}

TEST_F(PickerCallbacks, ASecondSphereSelectionReusesTheTransformOfTheFirst)
{
    SoPath* selection = selectionPathTo(root, sphere);
    ASSERT_NE(selection, nullptr);
    selection->ref();
    onSelection(nullptr, selection);
    onDeselection(nullptr, selection);
    ASSERT_EQ(sphereGroup->getChild(1)->getTypeId(), SoTransform::getClassTypeId());
    // Changed while nothing is selected, so the values the manipulator kept from the first round
    // cannot pass for values taken from the transform.
    static_cast<SoTransform*>(sphereGroup->getChild(1))->translation.setValue(0, 5, 0);

    onSelection(nullptr, selection);
    EXPECT_EQ(sphereGroup->getNumChildren(), 3) << "nothing more inserted";
    EXPECT_EQ(sphereGroup->getChild(1), sphereManip);
    EXPECT_EQ(sphereManip->translation.getValue(), SbVec3f(0, 5, 0)) << "the values of the transform left behind";
    onDeselection(nullptr, selection);
    selection->unref();
}

TEST_F(PickerCallbacks, AnObjectOfAnotherKindGetsNoManipulator)
{
    auto* cone = new SoCone;
    auto* coneGroup = new SoSeparator;
    coneGroup->addChild(cone);
    root->addChild(coneGroup);
    SoPath* selection = selectionPathTo(root, cone);
    ASSERT_NE(selection, nullptr);
    selection->ref();

    onSelection(nullptr, selection);
    EXPECT_EQ(sphereManipPath, nullptr);
    EXPECT_EQ(cubeManipPath, nullptr);
    EXPECT_EQ(kitManipPath, nullptr);
    ASSERT_EQ(coneGroup->getNumChildren(), 2);
    EXPECT_EQ(coneGroup->getChild(0)->getTypeId(), SoTransform::getClassTypeId())
        << "the transform that the search inserted stays, plain";
    // No manipulator was attached, so this call has nothing to replace and must leave both
    // children in place.
    onDeselection(nullptr, selection);
    EXPECT_EQ(coneGroup->getNumChildren(), 2);
    selection->unref();
}
