// Models of every format that the viewer reads through assimp, written by
// the test, read as the viewer reads any scene file.

#include "../HostileScenes.h"
#include "../TexturedModels.h"
#include "ModelFiles.h"

#include "SceneFile.h"
#include "SceneSummary.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <glutwin/GlutMaster.h>
#include <gtest/gtest.h>

#include <Inventor/SoPath.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoSeparator.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Drives readSceneFile over model files made on the spot, in four table tests that share the
// WithInventor fixture. A row's function first leaves a file in a fresh temporary directory, or
// hands over the bytes for it; the test then reads that file back and looks at the scene, the
// problem text or the progress counts. The good rows, in modelCases, serve two suites, one
// checking geometry and one progress. A scene that comes back carries a reference that the test
// gives up with unref, after its last use of the nodes.
struct ModelCase : e2e::NamedRow {
    // The model's file in the working folder.
    std::string file;
    // Leaves the finished model in the directory under `file`, since the tests open that name
    // next. A row may take the box by value instead, as the one with cameras does to add them to
    // its own copy.
    std::function<void(e2e::TemporaryDirectory&, const ModelBox&)> write;
    // What the summary says after the count of nodes.
    std::string counted;
};

// The three sides differ so that swapped axes show in the summary. With no offset the box starts
// at the origin, which puts its centre at half its size: (15, 10, 5).
ModelBox sizedBox()
{
    ModelBox box;
    box.size[0] = 30;
    box.size[1] = 20;
    box.size[2] = 10;
    return box;
}

std::function<void(e2e::TemporaryDirectory&, const ModelBox&)> exported(const std::string& format,
                                                                        const std::string& file)
{
    // The strings are captured by value because the function lives on in the table, long after the
    // arguments it was built from are gone.
    return [format, file](e2e::TemporaryDirectory& directory, const ModelBox& box) {
        exportModel(*boxScene(box), format, directory.file(file));
    };
}

// Stands above modelCases because the rows copy it while the table is initialised, and objects in
// one source file are initialised in the order they are written. The 12 triangles are two for each
// of the box's six faces.
const std::string counted
    = "12 triangles, 0 lines, 0 points; size 30 x 20 x 10, centre (15, 10, 5); 0 cameras, 0 viewpoints; 0 textures";

const ModelCase modelCases[] = {
    {"stl_ascii", "model.stl", exported("stl", "model.stl"), counted},
    {"stl_binary", "model.stl", exported("stlb", "model.stl"), counted},
    {"obj", "model.obj", exported("obj", "model.obj"), counted},
    {"ply_ascii", "model.ply", exported("ply", "model.ply"), counted},
    {"ply_binary", "model.ply", exported("plyb", "model.ply"), counted},
    {"gltf", "model.gltf", exported("gltf2", "model.gltf"), counted},
    {"glb", "model.glb", exported("glb2", "model.glb"), counted},
    {"threemf", "model.3mf", exported("3mf", "model.3mf"), counted},
    {"collada", "model.dae", exported("collada", "model.dae"), counted},
    {"threeds", "model.3ds", [](e2e::TemporaryDirectory& d, const ModelBox& b) { d.write("model.3ds", threeDsBox(b)); },
     counted},
    {"off", "model.off", [](e2e::TemporaryDirectory& d, const ModelBox& b) { d.write("model.off", offBox(b)); },
     counted},
    // Told by content, not by name.
    {"stl_binary_beginning_as_ascii_does", "model.stl",
     [](e2e::TemporaryDirectory& d, const ModelBox& b) {
         // The exporter's file is read back and written again with its first nine bytes exchanged
         // for "solid box", itself nine characters. The length therefore stays the same and the
         // triangle count stays at byte 80, so the size still fits a binary STL although the start
         // reads like an ASCII one.
         exportModel(*boxScene(b), "stlb", d.file("model.stl"));
         const std::string bytes = e2e::readFile(d.file("model.stl"));
         d.write("model.stl", "solid box" + bytes.substr(9));
     },
     counted},
    {"glb_named_stl", "model.stl", exported("glb2", "model.stl"), counted},
    {"off_named_txt", "model.txt",
     [](e2e::TemporaryDirectory& d, const ModelBox& b) { d.write("model.txt", offBox(b)); }, counted},
    {"obj_named_in_capitals", "MODEL.OBJ", exported("obj", "MODEL.OBJ"), counted},
    // Not converted into metres.
    {"collada_in_millimetres", "model.dae",
     [](e2e::TemporaryDirectory& d, const ModelBox& b) {
         // The box keeps its numbers and just the declared unit changes. A reader that applied the
         // unit would report a width of 0.03 where the row expects 30.
         exportModel(*boxScene(b), "collada", d.file("model.dae"));
         d.write("model.dae",
                 replacedOnce(e2e::readFile(d.file("model.dae")), "<unit name=\"meter\" meter=\"1\" />",
                              "<unit name=\"millimetre\" meter=\"0.001\" />"));
     },
     counted},
    {"collada_z_up", "model.dae",
     [](e2e::TemporaryDirectory& d, const ModelBox& b) {
         // The row expects the same size as with Y up. Turning the model upright would exchange
         // the last two sides and give 30 x 10 x 20.
         exportModel(*boxScene(b), "collada", d.file("model.dae"));
         d.write(
             "model.dae",
             replacedOnce(e2e::readFile(d.file("model.dae")), "<up_axis>Y_UP</up_axis>", "<up_axis>Z_UP</up_axis>"));
     },
     counted},
    // Cameras are the model's Viewpoints.
    {"collada_with_two_cameras", "model.dae",
     [](e2e::TemporaryDirectory& d, ModelBox b) {
         // Both cameras look at the box's centre, one from in front along z and one from the side
         // along x. They must raise the count of viewpoints to 2 and leave that of cameras at 0.
         b.cameras = {{"front", {15, 10, 50}, {15, 10, 5}}, {"side", {80, 10, 5}, {15, 10, 5}}};
         exportModel(*boxScene(b), "collada", d.file("model.dae"));
     },
     "12 triangles, 0 lines, 0 points; size 30 x 20 x 10, centre (15, 10, 5); 0 cameras, 2 viewpoints; 0 textures"},
    // Lines and points: a line of two segments, one of one, two points.
    {"obj_lines_and_points", "model.obj",
     [](e2e::TemporaryDirectory& d, const ModelBox&) {
         // OBJ counts vertices from 1. "l 1 2 3" gives two segments and "l 3 4" one, hence 3
         // lines. The four vertices span the same 30 x 20 x 10 as the box, the last of them alone
         // giving the depth of 10.
         d.write("model.obj", "v 0 0 0\nv 30 0 0\nv 30 20 0\nv 0 20 10\nl 1 2 3\nl 3 4\np 4\np 1\n");
     },
     "0 triangles, 3 lines, 2 points; size 30 x 20 x 10, centre (15, 10, 5); 0 cameras, 0 viewpoints; 0 textures"},
    {"ply_cloud_of_points", "model.ply",
     [](e2e::TemporaryDirectory& d, const ModelBox&) {
         // The first four points span the whole size; the fifth, (5, 5, 5), lies inside it and so
         // changes the count but not the size or centre.
         d.write("model.ply",
                 "ply\nformat ascii 1.0\nelement vertex 5\nproperty float x\nproperty float y\n"
                 "property float z\nend_header\n0 0 0\n30 0 0\n30 20 0\n0 20 10\n5 5 5\n");
     },
     "0 triangles, 0 lines, 5 points; size 30 x 20 x 10, centre (15, 10, 5); 0 cameras, 0 viewpoints; 0 textures"},
};

// A table's test, with Inventor ready to read.
template <class Row>
class WithInventor : public testing::TestWithParam<Row> {
protected:
    // GoogleTest calls this once before the first test of a suite, so Inventor is ready before a
    // reader creates nodes. Several suites derive from this fixture, so one run of the program can
    // call initInventor repeatedly.
    static void SetUpTestSuite() { GlutMaster::initInventor(); }
};

class ModelFileRead : public WithInventor<ModelCase> {};

// Compares the summary from just behind " nodes, ", whose eight characters are the 8 added to the
// position found. A change to that wording in sceneSummary breaks the comparison for the whole
// table.
TEST_P(ModelFileRead, CountsTheBoxInTheFilesUnits)
{
    const ModelCase& row = GetParam();
    e2e::TemporaryDirectory directory;
    row.write(directory, sizedBox());
    const SceneFileRead read = readSceneFile(directory.file(row.file));
    // Ends the test here when there is no scene, because the lines below use the root.
    ASSERT_NE(read.root, nullptr) << read.problem;
    // The text is made before unref, which may delete the scene.
    const std::string summary = sceneSummary(row.file, read.root);
    read.root->unref();
    EXPECT_EQ(read.problem, "");
    // The count of nodes is the importer's, not the file's.
    EXPECT_EQ(summary.substr(summary.find(" nodes, ") + 8), row.counted) << summary;
}

INSTANTIATE_TEST_SUITE_P(Table, ModelFileRead, testing::ValuesIn(modelCases), e2e::RowName());

} // namespace

namespace {

// The function may also leave files in the directory; the test writes the returned bytes to `file`
// afterwards, replacing what the exporter left under that name.
struct BrokenModelCase : e2e::NamedRow {
    std::string file;
    // The model's bytes, from what assimp's exporter wrote of the box.
    std::function<std::string(e2e::TemporaryDirectory&)> contents;
    // The full text expected, the reader's own reason included, so a change in assimp's wording
    // shows up as a failure here.
    std::string problem;
};

// The file that assimp's `format` exporter writes of the box, as `file`
// (and the files beside it that it writes too).
std::string exportedBytes(e2e::TemporaryDirectory& directory, const std::string& format, const std::string& file)
{
    // The default box has 24 vertices and 12 triangles, thus 36 indices. The rows below search for
    // these numbers in the exported text, so they depend on the box's shape.
    exportModel(*boxScene(ModelBox()), format, directory.file(file));
    return e2e::readFile(directory.file(file));
}

// The cut lengths must fall inside the file. A binary STL of 12 triangles takes 84 + 12 * 50 = 684
// bytes, for example, so its first 300 end among the triangles.
const BrokenModelCase brokenModelCases[] = {
    {"stl_binary_truncated", "model.stl",
     [](e2e::TemporaryDirectory& d) { return exportedBytes(d, "stlb", "model.stl").substr(0, 300); },
     "cannot be read: Failed to determine STL storage representation for model.stl."},
    {"stl_binary_count_past_the_end", "model.stl",
     [](e2e::TemporaryDirectory& d) {
         std::string bytes = exportedBytes(d, "stlb", "model.stl");
         // The count is a little-endian number in bytes 80 to 83. Setting the second byte to 0x10
         // adds 16 * 256 to the 12, which makes 4108 triangles and would need 205484 bytes.
         bytes[81] = '\x10';
         return bytes;
     },
     "cannot be read: Failed to determine STL storage representation for model.stl."},
    {"ply_count_past_the_end", "model.ply",
     [](e2e::TemporaryDirectory& d) {
         // The header of a binary PLY is text too, so the count can be replaced as a string while
         // the data still holds 24 vertices.
         return replacedOnce(exportedBytes(d, "plyb", "model.ply"), "element vertex 24", "element vertex 2400000");
     },
     "cannot be read: Invalid .ply file: File corrupted"},
    {"ply_face_past_the_vertices", "model.ply",
     [](e2e::TemporaryDirectory& d) {
         // Lengthens the last index of the first face from 2 to 2000, far beyond the 24 vertices.
         // The message names that place: face 0, index 2.
         return replacedOnce(exportedBytes(d, "ply", "model.ply"), "\n3 0 1 2", "\n3 0 1 2000");
     },
     "cannot be read: Validation failed: aiMesh::mFaces[0]::mIndices[2] is out of range"},
    {"obj_face_past_the_vertices", "model.obj",
     [](e2e::TemporaryDirectory& d) { return exportedBytes(d, "obj", "model.obj") + "f 1 2 300\n"; },
     "cannot be read: OBJ: vertex index out of range"},
    {"gltf_indices_past_their_buffer", "model.gltf",
     [](e2e::TemporaryDirectory& d) {
         // The problem's 1440000 is the length in bytes that the new count asks for: 360000
         // indices of 4 bytes.
         return replacedOnce(exportedBytes(d, "gltf2", "model.gltf"), "\"count\": 36,", "\"count\": 360000,");
     },
     "cannot be read: GLTF: Accessor with offset/length (0/1440000) is out of range."},
    {"gltf_node_containing_itself", "model.gltf",
     [](e2e::TemporaryDirectory& d) {
         // Naming node 0 as a child of the node with the mesh closes a loop in the tree.
         return replacedOnce(exportedBytes(d, "gltf2", "model.gltf"), "\"mesh\": 0", "\"mesh\": 0, \"children\": [0]");
     },
     "cannot be read: GLTF: Object at index 0 in array \"nodes\" has recursive reference to itself"},
    {"gltf_without_its_buffer", "model.gltf",
     [](e2e::TemporaryDirectory& d) {
         const std::string json = exportedBytes(d, "gltf2", "model.gltf");
         // The exporter put the buffer beside the JSON. The test writes just the JSON again, so
         // the reference to model.bin leads nowhere.
         std::remove(d.file("model.bin").c_str());
         return json;
     },
     "cannot be read: GLTF: could not open referenced file \"model.bin\""},
    {"glb_truncated", "model.glb",
     [](e2e::TemporaryDirectory& d) { return exportedBytes(d, "glb2", "model.glb").substr(0, 400); },
     "cannot be read: No suitable reader found for the file format of file \"model.glb\"."},
    {"threemf_truncated", "model.3mf",
     [](e2e::TemporaryDirectory& d) { return exportedBytes(d, "3mf", "model.3mf").substr(0, 200); },
     "cannot be read: Failed to open file model.3mf."},
    {"collada_truncated", "model.dae",
     [](e2e::TemporaryDirectory& d) { return exportedBytes(d, "collada", "model.dae").substr(0, 1500); },
     "cannot be read: Unable to read file, malformed XML"},
    {"threeds_truncated", "model.3ds", [](e2e::TemporaryDirectory&) { return threeDsBox(ModelBox()).substr(0, 200); },
     "cannot be read: Chunk is too large"},
    {"off_count_past_the_end", "model.off",
     [](e2e::TemporaryDirectory&) { return replacedOnce(offBox(ModelBox()), "24 12 0", "24 1200 0"); },
     "cannot be read: Validation failed: aiMesh::mFaces[12].mNumIndices is 0"},
};

class BrokenModelFile : public WithInventor<BrokenModelCase> {};

TEST_P(BrokenModelFile, GivesNoSceneAndSaysWhy)
{
    const BrokenModelCase& row = GetParam();
    e2e::TemporaryDirectory directory;
    // Must come before the write below: the function may export a whole model under the same name,
    // which would otherwise overwrite the broken bytes.
    const std::string bytes = row.contents(directory);
    directory.write(row.file, bytes);
    const SceneFileRead read = readSceneFile(directory.file(row.file));
    // Releases a scene that should not have come, so that a failing row does not leak it. The
    // check below compares the pointer without following it.
    if (read.root != nullptr) {
        read.root->unref();
    }
    EXPECT_EQ(read.root, nullptr);
    EXPECT_EQ(read.problem, row.problem);
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenModelFile, testing::ValuesIn(brokenModelCases), e2e::RowName());

} // namespace

namespace {

// Uses modelCases again, so a row added there must also report its progress properly.
class ModelFileProgress : public WithInventor<ModelCase> {};

// assimp's way through the model is the reading pass's count, which never
// goes back and ends at the file's size.
TEST_P(ModelFileProgress, CountsTheReadUpToTheFilesSize)
{
    const ModelCase& row = GetParam();
    e2e::TemporaryDirectory directory;
    row.write(directory, sizedBox());
    // The size of the named file alone; a buffer that the glTF exporter writes beside it does not
    // count towards the progress.
    const std::uint64_t fileSize = e2e::readFile(directory.file(row.file)).size();
    std::vector<std::uint64_t> counts;
    const SceneFileRead read = readSceneFile(directory.file(row.file),
                                             [&](ReadPass pass, std::uint64_t done, std::uint64_t size) {
                                                 // A report from another pass fails the test, as does
                                                 // a total that differs from the file's size.
                                                 EXPECT_EQ(pass, ReadPass::reading);
                                                 EXPECT_EQ(size, fileSize);
                                                 counts.push_back(done);
                                             });
    ASSERT_NE(read.root, nullptr) << read.problem;
    read.root->unref();
    // Calling back() on an empty vector is undefined, so the test stops here if no progress was
    // reported.
    ASSERT_FALSE(counts.empty());
    // Equal neighbours pass: 0, 10, 10, 50 is in order, while 0, 50, 10 is not.
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(counts.back(), fileSize);
}

INSTANTIATE_TEST_SUITE_P(Table, ModelFileProgress, testing::ValuesIn(modelCases), e2e::RowName());

} // namespace

namespace {

struct NodeNameCase : e2e::NamedRow {
    std::string nodeName;
    // When false, the separator is expected to have no name at all, not a mended one.
    bool kept;
};

// The names kept begin with a letter or underscore and go on with letters, digits or underscores.
// "2nd_part" fails at its first character, "box.001" at its dot.
const NodeNameCase nodeNameCases[] = {
    {"a_word", "box", true},
    {"letters_digits_underscores", "_part_2", true},
    {"a_digit_first", "2nd_part", false},
    {"a_space", "a box", false},
    {"a_dot", "box.001", false},
};

class ModelNodeName : public WithInventor<NodeNameCase> {};

TEST_P(ModelNodeName, IsTheSeparatorsWhereInventorAllowsIt)
{
    const NodeNameCase& row = GetParam();
    e2e::TemporaryDirectory directory;
    // glTF keeps its node names as plain JSON text, so the row's name can be put in after the
    // export.
    exportModel(*boxScene(ModelBox()), "gltf2", directory.file("model.gltf"));
    directory.write("model.gltf",
                    replacedOnce(e2e::readFile(directory.file("model.gltf")), "\"name\": \"box\"",
                                 "\"name\": \"" + row.nodeName + "\""));
    const SceneFileRead read = readSceneFile(directory.file("model.gltf"));
    ASSERT_NE(read.root, nullptr) << read.problem;
    EXPECT_EQ(read.problem, "");
    // The box node's separator holds the mesh's, which holds its faces.
    SoSearchAction search;
    // The search stops at the first face set by default, and its path runs from the root down to
    // that node.
    search.setType(SoIndexedFaceSet::getClassTypeId());
    search.apply(read.root);
    ASSERT_NE(search.getPath(), nullptr);
    // Position 2 from the tail exists just in a path of three nodes or more. Position 0 is the
    // face set, 1 the mesh's separator and 2 the box node's.
    ASSERT_GE(search.getPath()->getLength(), 3);
    const SoNode* node = search.getPath()->getNodeFromTail(2);
    // Coin itself would give a name that it does not allow another one.
    EXPECT_EQ(std::string(node->getName().getString()), row.kept ? row.nodeName : "");
    // Comes last because the node and its name belong to the scene.
    read.root->unref();
}

INSTANTIATE_TEST_SUITE_P(Table, ModelNodeName, testing::ValuesIn(nodeNameCases), e2e::RowName());

} // namespace
