/*
 * Checks a primitive count that multiplies what one copy holds against Coin's own count, which
 * goes through every copy. The table-driven test reads each small scene, applies both actions to
 * the same root and compares triangles, lines, points and texts. A separate test takes a scene
 * with far too many copies to go through and expects the count to stop at the largest int. Both
 * fixtures set up Coin first, since an action class can be registered only after that.
 */
#include "MultipliedPrimitiveCount.h"
#include "TestScenes.h"

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/actions/SoGetPrimitiveCountAction.h>
#include <Inventor/nodes/SoSeparator.h>

#include <climits>
#include <string>

namespace {

const std::string inventorHeader = "#Inventor V2.1 ascii\n\n";

class MultipliedPrimitiveCountTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SoDB::init();
        MultipliedPrimitiveCount::initClass();
    }
};

struct RepetitionCase : e2e::NamedRow {
    std::string scene;
};

// Worked by hand, "array" is 3 x 2 = 6 cubes, and "nested" is 4 x 3 x 5 = 60 cylinders and as many
// texts. The shape after an empty Array keeps that row's total above zero.
const RepetitionCase repetitionCases[] = {
    {"array", "Array { numElements1 3 numElements2 2 Cube { } }"},
    {"array_of_no_copies", "Array { numElements1 0 Cube { } } Sphere { }"},
    {"multiple_copy",
     "MultipleCopy { matrix [ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1, 1 0 0 0 0 1 0 0 0 0 1 0 3 0 0 1 ] "
     "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0 ] } LineSet { numVertices 3 } PointSet { } }"},
    {"multiple_copy_of_no_copies", "MultipleCopy { Cube { } } Cone { }"},
    {"nested",
     "Array { numElements1 4 MultipleCopy { matrix [ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1, "
     "1 0 0 0 0 1 0 0 0 0 1 0 0 2 0 1, 1 0 0 0 0 1 0 0 0 0 1 0 0 4 0 1 ] "
     "Array { numElements2 5 Cylinder { } Text2 { string \"a\" } } } }"},
    // The state inside a copy stays inside it.
    {"state_of_a_copy", "Array { numElements1 2 Complexity { value 1 } Sphere { } } Sphere { }"},
};

class MultipliedPrimitiveCountRepetition : public testing::TestWithParam<RepetitionCase> {
protected:
    static void SetUpTestSuite()
    {
        SoDB::init();
        MultipliedPrimitiveCount::initClass();
    }
};

TEST_P(MultipliedPrimitiveCountRepetition, CountsWhatCoinsOwnCountGoingThroughEveryCopyCounts)
{
    SoSeparator* root = readScene(inventorHeader + "Separator { " + GetParam().scene + " }\n");
    ASSERT_NE(root, nullptr);
    const SbViewportRegion region;
    SoGetPrimitiveCountAction coins(region);
    coins.apply(root);
    MultipliedPrimitiveCount ours(region);
    ours.apply(root);
    // Without this, two counts of zero would agree and a scene that failed to draw anything would
    // pass.
    EXPECT_GT(coins.getTriangleCount() + coins.getLineCount(), 0);
    EXPECT_EQ(ours.getTriangleCount(), coins.getTriangleCount());
    EXPECT_EQ(ours.getLineCount(), coins.getLineCount());
    EXPECT_EQ(ours.getPointCount(), coins.getPointCount());
    EXPECT_EQ(ours.getTextCount(), coins.getTextCount());
    root->unref();
}

INSTANTIATE_TEST_SUITE_P(Table, MultipliedPrimitiveCountRepetition, testing::ValuesIn(repetitionCases), e2e::RowName());

// 32767 cubed copies of a cube: Coin's count would go through them for days.
TEST_F(MultipliedPrimitiveCountTest, StopsAtTheLargestIntWithoutGoingThroughTheCopies)
{
    SoSeparator* root = readScene(inventorHeader
                                  + "Separator { Array { numElements1 32767 numElements2 32767 numElements3 32767 "
                                    "Array { numElements1 32767 Cube { } } } }\n");
    ASSERT_NE(root, nullptr);
    // The braces matter: with parentheses this line would declare a function.
    MultipliedPrimitiveCount count{SbViewportRegion()};
    count.apply(root);
    // The inner Array alone holds 32767 x 12 = 393204 triangles, so multiplying by the outer
    // copies passes INT_MAX, 2147483647, many times over.
    EXPECT_EQ(count.getTriangleCount(), INT_MAX);
    root->unref();
}

} // namespace
