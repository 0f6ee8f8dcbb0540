#include "HostileScenes.h"
#include "SceneScreening.h"

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Files that would crash the viewer, hang it or keep it busy for minutes:
// each must end it with status 1 and one line that names the file, however
// the file was made. Some are megabytes long, made at run time.

enum class Until {
    // Refused before GLUT is started: run without any X server.
    read,
    // Coin asks for the memory only when it draws: run on a display.
    firstFrame,
};

enum class Memory {
    // As much as the machine gives.
    unlimited,
    // RLIMIT_AS of the child (prlimit), so that Coin's allocation fails
    // rather than the machine's memory filling up. AddressSanitizer
    // reserves terabytes of address space and sets its own bound.
    limited,
};

struct HostileFileCase : e2e::NamedRow {
    // The name on the command line, in the working folder.
    std::string file;
    // Writes the file into the folder given.
    std::function<void(const e2e::TemporaryDirectory&, const std::string&)> make;
    // What the line says after "scene_viewer: FILE: ".
    std::string reason;
    Until until;
    Memory memory;
};

using Maker = std::function<void(const e2e::TemporaryDirectory&, const std::string&)>;

Maker text(const std::string& contents)
{
    return [contents](const e2e::TemporaryDirectory& folder, const std::string& name) { folder.write(name, contents); };
}

Maker made(const std::function<std::string()>& contents)
{
    return
        [contents](const e2e::TemporaryDirectory& folder, const std::string& name) { folder.write(name, contents()); };
}

Maker gzipped(const std::function<void(const std::string&)>& write)
{
    return [write](const e2e::TemporaryDirectory& folder, const std::string& name) { write(folder.file(name)); };
}

const std::string inventorHeader = "#Inventor V2.1 ascii\n\n";
const std::string vrml2Header = "#VRML V2.0 utf8\n\n";

std::string deeperThanShown()
{
    return "is nested 1000000 levels deep; the viewer shows at most " + std::to_string(deepestNesting);
}

// Counts larger than the whole file could fill: the first crashes in
// Coin's bounding box, the second allocates for all of them.
const std::string nurbsSurfaceFile = inventorHeader
    + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
      "NurbsSurface { numUControlPoints 100000 numVControlPoints 100000 } }\n";
const std::string quadMeshFile = inventorHeader
    + "Separator { QuadMesh { verticesPerColumn 100000 verticesPerRow 100000 } }\n";

const std::string binaryCoordinates = binaryString("Coordinate3") + binaryNumber(0) + binaryNumber(1)
    + binaryString("point");

// Far more text than the first frame lays out in a second, though within
// the limit of each string: one Text3 string used eight times, and a Text2
// in an Array of twenty copies.
std::string textUsedOften()
{
    return inventorHeader + "Separator { DEF T Text3 { string \"" + std::string(40000, 'x') + "\" }\n"
        + "USE T USE T USE T USE T USE T USE T USE T }\n";
}

std::string textInAnArray()
{
    return inventorHeader + "Array { numElements1 20 Text2 { string \"" + std::string(20000, 'x') + "\" } }\n";
}

std::string tooManyVertices(const std::string& node, const std::string& file)
{
    return "asks for 10000000000 vertices in one " + node + ", more than its " + std::to_string(file.size())
        + " bytes can hold";
}

const HostileFileCase hostileFileCases[] = {
    {"contains_itself", "scene.iv", text(inventorHeader + "DEF A Separator { Cube { } USE A }\n"),
     "the node A contains itself", Until::read, Memory::unlimited},
    {"contains_itself_through_a_group", "scene.iv",
     text(inventorHeader + "Separator { DEF G Group { Separator { Cube { } USE G } } }\n"),
     "the node G contains itself", Until::read, Memory::unlimited},
    {"contains_itself_vrml1", "scene.wrl", text("#VRML V1.0 ascii\n\nDEF A Separator { Cube { } USE A }\n"),
     "the node A contains itself", Until::read, Memory::unlimited},
    {"contains_itself_vrml2_children", "scene.wrl",
     text(vrml2Header + "DEF T Transform { children [ Shape { geometry Box { } } USE T ] }\n"),
     "the node T contains itself", Until::read, Memory::unlimited},
    {"contains_itself_vrml2_geometry", "scene.wrl", text(vrml2Header + "DEF S Shape { geometry USE S }\n"),
     "the node S contains itself", Until::read, Memory::unlimited},
    {"contains_itself_through_a_proto", "scene.wrl",
     text(vrml2Header + "PROTO P [ exposedField MFNode kids [ ] ] { Group { children IS kids } }\n"
          + "DEF X P { kids [ Shape { geometry Box { } } USE X ] }\n"),
     "the node X contains itself", Until::read, Memory::unlimited},
    {"nested_a_level_too_deep", "scene.iv", made([] { return nestedToDepth(deepestNesting + 1); }),
     "is nested " + std::to_string(deepestNesting + 1) + " levels deep; the viewer shows at most "
         + std::to_string(deepestNesting),
     Until::read, Memory::unlimited},
    // Deeper than Coin's reader can go even on the raised stack.
    {"nested_a_million_levels", "scene.iv", made([] { return nestedToDepth(1000000); }), deeperThanShown(), Until::read,
     Memory::unlimited},
    {"nested_a_million_levels_gzip", "scene.iv.gz",
     gzipped([](const std::string& path) { writeGzipped(path, nestedToDepth(1000000), "", 0, ""); }), deeperThanShown(),
     Until::read, Memory::unlimited},
    // Overflows Coin's name pool.
    {"a_name_of_a_megabyte", "scene.iv", made([] { return cubeNamed(1 << 20); }),
     "holds a name or number of 1048576 bytes; the viewer reads at most 65000", Until::read, Memory::unlimited},
    {"nurbs_surface_of_100000_squared", "scene.iv", text(nurbsSurfaceFile),
     tooManyVertices("NurbsSurface", nurbsSurfaceFile), Until::read, Memory::unlimited},
    {"quad_mesh_of_100000_squared", "scene.iv", text(quadMeshFile), tooManyVertices("QuadMesh", quadMeshFile),
     Until::read, Memory::unlimited},
    // Coin allocates for each of these at once; only the memory limit tells.
    {"texture_of_gigabytes", "scene.iv",
     text(inventorHeader + "Separator { Texture2 { image 30000 30000 4 0 } Cube { } }\n"),
     "not enough memory to show scene.iv", Until::read, Memory::limited},
    {"gzip_of_gigabytes_of_points", "scene.iv.gz",
     gzipped([](const std::string& path) { writeGzippedPoints(path, 50000000); }),
     "not enough memory to show scene.iv.gz", Until::read, Memory::limited},
    {"index_2147483647", "scene.iv",
     text(inventorHeader
          + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
            "IndexedFaceSet { coordIndex [ 0, 1, 2147483647, -1 ] } }\n"),
     "not enough memory to show scene.iv", Until::firstFrame, Memory::limited},
    // Coin's name pool writes a name longer than 64 KiB past its block, and
    // a name field's value given in quotes becomes a name as well as one
    // without.
    {"font_named_by_70000_bytes_in_quotes", "scene.iv", made([] { return fontNamed(70000); }),
     "holds a string of 70000 bytes; the viewer reads at most 65000", Until::read, Memory::unlimited},
    {"label_of_70000_bytes_in_quotes_gzip", "scene.iv.gz", gzipped([](const std::string& path) {
         writeGzipped(path, inventorHeader + "Separator { Label { label \"", "N", 70000, "\" } Cube { } }\n");
     }),
     "holds a string of 70000 bytes; the viewer reads at most 65000", Until::read, Memory::unlimited},
    {"label_in_quotes_behind_a_hash", "scene.iv", made(labelBehindAHash),
     "holds a string of 71000 bytes; the viewer reads at most 65000", Until::read, Memory::unlimited},
    // Coin reads the name after DEF up to white space, quotes and braces
    // included: a scan that took the quote for a string's would not see
    // the nesting that follows.
    {"nesting_behind_a_quote_in_a_def_name", "scene.iv",
     made([] { return inventorHeader + "DEF \"q " + nestedToDepth(1000000).substr(inventorHeader.size()); }),
     deeperThanShown(), Until::read, Memory::unlimited},
    // Nodekits free themselves while Coin still reads them.
    {"shape_kit_using_itself", "scene.iv", text(kitUsingItself("ShapeKit", "childList")), "the node K contains itself",
     Until::read, Memory::unlimited},
    {"separator_kit_using_itself", "scene.iv", text(kitUsingItself("SeparatorKit", "childList")),
     "the node K contains itself", Until::read, Memory::unlimited},
    {"wrapper_kit_using_itself", "scene.iv", text(kitUsingItself("WrapperKit", "contents")),
     "the node K contains itself", Until::read, Memory::unlimited},
    {"appearance_kit_using_itself", "scene.iv", text(kitUsingItself("AppearanceKit", "material")),
     "the node K contains itself", Until::read, Memory::unlimited},
    {"binary_dragger_using_itself", "scene.iv",
     made([] { return binaryKitUsingItself("TrackballDragger", "rotator"); }), "the node K contains itself",
     Until::read, Memory::unlimited},
    // Braces in strings without quotes, which Coin reads up to white space,
    // hide the nesting from any scan that counts braces; Coin's reader is
    // stopped before the stack ends.
    {"nesting_hidden_in_strings", "scene.iv", made([] { return nestingHiddenInStrings(1000000); }),
     "is nested too deep to read; the viewer shows at most " + std::to_string(deepestNesting) + " levels", Until::read,
     Memory::unlimited},
    {"binary_nested_a_million_levels", "scene.iv", made([] { return binaryNestedToDepth(1000000); }),
     "is nested too deep to read; the viewer shows at most " + std::to_string(deepestNesting) + " levels", Until::read,
     Memory::unlimited},
    // Coin allocates for the count before it reads a value: 2^31 - 1
    // points kept it looping for ever.
    {"binary_count_of_2147483647", "scene.iv", made([] {
         return binaryHeader() + binaryString("Separator") + binaryNumber(2) + binaryNumber(0) + binaryNumber(1)
             + binaryCoordinates + binaryNumber(2147483647) + binaryNumber(0) + binaryNumber(0) + binaryNumber(0);
     }),
     "asks for 2147483647 values in one field, more than the 12 bytes left in the file can hold", Until::read,
     Memory::unlimited},
    // Coin lays out a string in time that grows with the square of its
    // length: 28.7 s for this one.
    {"text_of_2_mb_gzip", "scene.iv.gz", gzipped([](const std::string& path) {
         writeGzipped(path, inventorHeader + "Separator { Text2 { string \"", "text ", 400000, "\" } }\n");
     }),
     "holds a string of 2000000 bytes; the viewer reads at most 65000", Until::read, Memory::unlimited},
    {"text_used_often", "scene.iv", made(textUsedOften),
     "has 320000 bytes of text to lay out, every use counted; the viewer lays out at most 250000", Until::read,
     Memory::unlimited},
    {"text_in_an_array", "scene.iv", made(textInAnArray),
     "has 400000 bytes of text to lay out, every use counted; the viewer lays out at most 250000", Until::read,
     Memory::unlimited},
};

// Far more than the viewer needs for a small scene, far less than what the
// rows above ask Coin for.
const std::string memoryLimit = std::to_string(512 << 20);
// The million levels are scanned, and the points read, within a few
// seconds; the sanitizer build on a busy machine is slower.
constexpr e2e::Milliseconds bound{120000};
const std::string pictureName = "picture.png";

// Runs the viewer on the row's file with `options` before it, and expects
// its one line and status 1; for a picture, no picture.
void expectOneLineAndStatus1(const HostileFileCase& row, const std::vector<std::string>& options)
{
#if defined(__SANITIZE_ADDRESS__)
    if (row.memory == Memory::limited) {
        GTEST_SKIP() << "AddressSanitizer's operator new reports an allocation it cannot make and ends the process "
                        "itself, without calling the program's new handler";
    }
#endif
    e2e::TemporaryDirectory directory;
    row.make(directory, row.file);
    std::optional<e2e::VirtualDisplay> display;
    e2e::ProgramOptions programOptions;
    programOptions.workingDirectory = directory.path();
    if (row.until == Until::firstFrame) {
        display.emplace();
        programOptions.display = display->name();
    } else {
        // No X server listens there: a program that tried to open a window
        // would say so on standard error.
        programOptions.environment["DISPLAY"] = ":9999";
    }
    // The build's viewer, or the installed one that the install tests name.
    std::string executable = e2e::programUnderTest("GLUTWIN_SCENE_VIEWER", SCENE_VIEWER_PROGRAM);
    const std::string viewerName = e2e::programNameOf(executable);
    programOptions.arguments = options;
    programOptions.arguments.push_back(row.file);
    if (row.memory == Memory::limited) {
        programOptions.arguments.insert(programOptions.arguments.begin(), {"--as=" + memoryLimit, "--", executable});
        executable = "prlimit";
    }
    e2e::Program viewer(executable, programOptions);
    // The destructor kills a viewer that hangs.
    ASSERT_TRUE(viewer.waitForExit(bound)) << "still running";
    EXPECT_TRUE(viewer.exited()) << viewer.describeEnd();
    EXPECT_EQ(viewer.exitStatus(), 1) << viewer.describeEnd();
    EXPECT_EQ(viewer.standardError(), viewerName + ": " + row.file + ": " + row.reason + "\n");
    EXPECT_EQ(viewer.standardOutput(), "");
    EXPECT_FALSE(std::filesystem::exists(directory.file(pictureName)));
}

class SceneViewerHostileFile : public testing::TestWithParam<HostileFileCase> {};

TEST_P(SceneViewerHostileFile, EndsWithOneLineAndStatus1WithoutCrashOrHang)
{
    expectOneLineAndStatus1(GetParam(), {});
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerHostileFile, testing::ValuesIn(hostileFileCases), e2e::RowName());

// The file is read for a summary or a picture as it is for the window.
enum class WithoutWindow { info, picture };

class SceneViewerHostileFileWithoutWindow : public testing::TestWithParam<std::tuple<HostileFileCase, WithoutWindow>> {
};

TEST_P(SceneViewerHostileFileWithoutWindow, EndsWithTheSameLine)
{
    const auto& [row, mode] = GetParam();
    if (mode == WithoutWindow::info && row.until == Until::firstFrame) {
        GTEST_SKIP() << "the summary draws nothing";
    }
    if (mode == WithoutWindow::picture && row.until == Until::firstFrame) {
        GTEST_SKIP() << "a shortage while the picture is drawn ends the viewer after it has made the picture's "
                        "file, which stays behind empty";
    }
    expectOneLineAndStatus1(row,
                            mode == WithoutWindow::info ? std::vector<std::string>{"--info"}
                                                        : std::vector<std::string>{"--output", pictureName});
}

std::string modeRowName(const testing::TestParamInfo<std::tuple<HostileFileCase, WithoutWindow>>& info)
{
    return std::get<0>(info.param).name + (std::get<1>(info.param) == WithoutWindow::info ? "_info" : "_picture");
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerHostileFileWithoutWindow,
                         testing::Combine(testing::ValuesIn(hostileFileCases),
                                          testing::Values(WithoutWindow::info, WithoutWindow::picture)),
                         modeRowName);

} // namespace
