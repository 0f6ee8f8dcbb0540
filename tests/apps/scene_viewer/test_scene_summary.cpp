#include "CoinLibraries.h"
#include "ScaleModels.h"
#include "SceneFile.h"
#include "SceneSummary.h"

#include <e2e/TableRow.h>
#include <e2e/TemporaryDirectory.h>
#include <gtest/gtest.h>

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoSeparator.h>

#include <functional>
#include <string>

namespace {

const std::string inventorHeader = "#Inventor V2.1 ascii\n\n";
const std::string vrml2Header = "#VRML V2.0 utf8\n\n";
// Two pixels written into the file: a texture that no image file holds.
const std::string twoPixels = "image 2 1 3 0xff0000 0x0000ff";

struct SummaryCase : e2e::NamedRow {
    // The file's name, as typed and as written in the working folder.
    std::string file;
    std::string contents;
    std::string line;
};

const SummaryCase summaryCases[] = {
    {"cube", "cube.iv", inventorHeader + "Separator { Cube { } }\n",
     "cube.iv: 2 nodes, 12 triangles, 0 lines, 0 points; size 2 x 2 x 2, centre (0, 0, 0); 0 cameras, 0 viewpoints; "
     "0 textures"},
    {"lines", "lines.iv",
     inventorHeader + "Separator { Coordinate3 { point [ 0 0 0, 4 0 0, 4 2 0 ] } LineSet { numVertices 3 } }\n",
     "lines.iv: 3 nodes, 0 triangles, 2 lines, 0 points; size 4 x 2 x 0, centre (2, 1, 0); 0 cameras, 0 viewpoints; "
     "0 textures"},
    {"points", "points.iv", inventorHeader + "Separator { Coordinate3 { point [ 1 1 1, 3 1 1 ] } PointSet { } }\n",
     "points.iv: 3 nodes, 0 triangles, 0 lines, 2 points; size 2 x 0 x 0, centre (2, 1, 1); 0 cameras, 0 viewpoints; "
     "0 textures"},
    // The shared cube is one node drawn twice; the switch shows none of its
    // children, whose nodes are in the file all the same.
    {"shared_and_switched", "shared.iv",
     inventorHeader + "Separator { DEF C Cube { } Translation { translation 3 0 0 } USE C Switch { Sphere { } } }\n",
     "shared.iv: 5 nodes, 24 triangles, 0 lines, 0 points; size 5 x 2 x 2, centre (1.5, 0, 0); 0 cameras, "
     "0 viewpoints; 0 textures"},
    // The box turned a quarter about y, as float sums turn it: its size and
    // centre show no trace of the rounding. Coin reads the one Transform
    // into a separator of its own.
    {"viewpoint_in_transform", "viewpoint.wrl",
     vrml2Header
         + "Transform { translation 10 0 0 rotation 0 1 0 1.5707963 children [\n"
           "    Viewpoint { position 0 0 5 } Shape { geometry Box { size 2 4 6 } } ] }\n",
     "viewpoint.wrl: 5 nodes, 12 triangles, 0 lines, 0 points; size 6 x 4 x 2, centre (10, 0, 0); 0 cameras, "
     "1 viewpoint; 0 textures"},
    {"camera_and_texture", "textured.iv",
     inventorHeader + "Separator { PerspectiveCamera { } Texture2 { " + twoPixels + " } Cube { } }\n",
     "textured.iv: 4 nodes, 12 triangles, 0 lines, 0 points; size 2 x 2 x 2, centre (0, 0, 0); 1 camera, "
     "0 viewpoints; 1 texture"},
    {"shared_vrml_texture", "textured.wrl",
     vrml2Header + "Group { children [ Shape { appearance Appearance { texture DEF T PixelTexture { " + twoPixels
         + " } } geometry Box { } }\n"
           "    Transform { translation 3 0 0 children\n"
           "        Shape { appearance Appearance { texture USE T } geometry Box { } } } ] }\n",
     "textured.wrl: 10 nodes, 24 triangles, 0 lines, 0 points; size 5 x 2 x 2, centre (1.5, 0, 0); 0 cameras, "
     "0 viewpoints; 1 texture"},
    // Counted as shapes, not tessellated: Coin would tessellate them in a GL
    // context that it makes over an X display of its own.
    {"nurbs_shapes", "nurbs.iv",
     inventorHeader
         + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0 ] }\n"
           "    NurbsSurface { numUControlPoints 2 numVControlPoints 2 uKnotVector [ 0 0 1 1 ] vKnotVector [ 0 0 1 1 ] "
           "}\n"
           "    IndexedNurbsCurve { numControlPoints 2 coordIndex [ 0 3 ] knotVector [ 0 0 1 1 ] } }\n",
     "nurbs.iv: 4 nodes, 0 triangles, 0 lines, 0 points; size 1 x 1 x 0, centre (0.5, 0.5, 0); 0 cameras, "
     "0 viewpoints; 0 textures; 2 NURBS shapes, not tessellated, so outside the triangles and lines"},
    {"nothing_to_see", "empty.iv", "#Inventor V2.1 ascii\n",
     "empty.iv: 1 node, 0 triangles, 0 lines, 0 points; no bounding box; 0 cameras, 0 viewpoints; 0 textures"},
    {"control_character_in_the_name", "a\tb.iv", inventorHeader + "Separator { Cube { } }\n",
     "a\\tb.iv: 2 nodes, 12 triangles, 0 lines, 0 points; size 2 x 2 x 2, centre (0, 0, 0); 0 cameras, "
     "0 viewpoints; 0 textures"},
};

// The summary of `contents` read from the file `name`, as the viewer reads
// it.
std::string summaryOf(const std::string& name, const std::string& contents)
{
    nameCoinsRuntimeLibraries();
    SoDB::init();
    e2e::TemporaryDirectory directory;
    const SceneFileRead read = readSceneFile(directory.write(name, contents));
    EXPECT_EQ(read.problem, "") << name;
    if (read.root == nullptr) {
        return "";
    }
    const std::string line = sceneSummary(name, read.root);
    read.root->unref();
    return line;
}

class SceneViewerSummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(SceneViewerSummary, SaysWhatTheFileHoldsInOneLine)
{
    const SummaryCase& row = GetParam();
    EXPECT_EQ(summaryOf(row.file, row.contents), row.line);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerSummary, testing::ValuesIn(summaryCases), e2e::RowName());

struct ScaleCase : e2e::NamedRow {
    std::function<std::string()> contents;
    // The bounding box's part of the line, from the model's own numbers.
    std::string extent;
};

const ScaleCase scaleCases[] = {
    // From x = -850 to 2200, y = 0 to the shoulder's radius of 150 above 800,
    // the base's radius of 250 in z.
    {"millimetres", robotArmScene, "; size 3050 x 950 x 500, centre (675, 475, 0); "},
    // The plate, 0.001 by 0.0006, 0.00002 thick, and its pins through it,
    // 0.00006 out on either side.
    {"a_watch_part", watchPartScene, "; size 0.001 x 0.0006 x 0.00012, centre (0.02, 0.01, 0); "},
    // Three to five million along x, one million to the chimney's top at 1.8
    // million in y, the silo's radius of 80,000 in z.
    {"a_plant_in_millimetres", plantScene, "; size 2e+06 x 800000 x 160000, centre (4e+06, 1.4e+06, 0); "},
};

class SceneViewerSummaryScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(SceneViewerSummaryScale, NumbersReadWellAtTheModelsScale)
{
    const ScaleCase& row = GetParam();
    const std::string line = summaryOf("model.iv", row.contents());
    EXPECT_NE(line.find(row.extent), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerSummaryScale, testing::ValuesIn(scaleCases), e2e::RowName());

}
