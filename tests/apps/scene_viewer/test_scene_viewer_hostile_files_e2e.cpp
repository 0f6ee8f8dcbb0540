#include "CoinMessageText.h"
#include "HostileScenes.h"
#include "ReadingMemoryLimit.h"
#include "SceneScreening.h"
#include "ViewerRun.h"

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
    // The viewer's own limit for reading (ReadingMemoryLimit.h), as it is.
    readingLimit,
    // The same, lowered through the environment to what a test can reach.
    loweredReadingLimit,
};

constexpr int loweredReadingMegabytes = 64;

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
    // Coin allocates for all the points at once, 2160 MB, which the machine
    // gives but the viewer's limit for reading does not.
    {"binary_gzip_of_180_million_points", "scene.iv.gz",
     gzipped([](const std::string& path) { writeGzippedBinaryPoints(path, 180000000); }),
     "cannot be shown: " + readingNeedsMore(defaultReadingMegabytes), Until::read, Memory::readingLimit},
    {"binary_gzip_of_10_million_points", "scene.iv.gz",
     gzipped([](const std::string& path) { writeGzippedBinaryPoints(path, 10000000); }),
     "cannot be shown: " + readingNeedsMore(loweredReadingMegabytes), Until::read, Memory::loweredReadingLimit},
    // Two million separators, each with a cube and a material of its own.
    {"gzip_of_many_nodes", "scene.iv.gz", gzipped([](const std::string& path) {
         writeGzipped(path, inventorHeader + "Separator {\n", "Separator { Material { } Cube { } }\n", 2000000, "}\n");
     }),
     "cannot be shown: " + readingNeedsMore(loweredReadingMegabytes), Until::read, Memory::loweredReadingLimit},
    {"index_2147483647", "scene.iv",
     text(inventorHeader
          + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
            "IndexedFaceSet { coordIndex [ 0, 1, 2147483647, -1 ] } }\n"),
     "the 1st IndexedFaceSet uses coordinate 2147483647, but only 3 are in effect there", Until::read,
     Memory::unlimited},
    // Counts and indices past the data in effect, and repetitions: Coin
    // would crash, or draw for minutes, in the first frame or in --info's
    // counts.
    {"line_set_of_a_million_on_two_points", "scene.iv",
     text(inventorHeader + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0 ] } LineSet { numVertices 1000000 } }\n"),
     "the 1st LineSet uses coordinate 999999, but only 2 are in effect there", Until::read, Memory::unlimited},
    {"point_set_of_a_billion_on_one_point", "scene.iv",
     text(inventorHeader + "Separator { Coordinate3 { point 0 0 0 } PointSet { numPoints 1000000000 } }\n"),
     "the 1st PointSet uses coordinate 999999999, but only 1 is in effect there", Until::read, Memory::unlimited},
    {"nurbs_curve_of_a_billion", "scene.iv",
     text(inventorHeader
          + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0 ] }\n"
            "DEF Arc NurbsCurve { numControlPoints 1000000000 knotVector [ 0 0 1 1 ] } }\n"),
     "the NurbsCurve Arc uses coordinate 999999999, but only 2 are in effect there", Until::read, Memory::unlimited},
    {"material_index_far_past_per_face_indexed", "scene.iv",
     text(inventorHeader
          + "Separator { Material { diffuseColor [ 1 0 0, 0 1 0 ] } MaterialBinding { value PER_FACE_INDEXED }\n"
            "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
            "IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] materialIndex [ 100000000 ] } }\n"),
     "the 1st IndexedFaceSet uses material 100000000, but only 2 are in effect there", Until::read, Memory::unlimited},
    {"nurbs_surface_a_little_past_its_points", "scene.iv",
     text(inventorHeader
          + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0, 2 0 0 ] }\n"
            "NurbsSurface { numUControlPoints 2 numVControlPoints 3\n"
            "uKnotVector [ 0 0 1 1 ] vKnotVector [ 0 0 0 1 1 1 ] } }\n"),
     "the 1st NurbsSurface uses coordinate 5, but only 5 are in effect there", Until::read, Memory::unlimited},
    // The comment makes the file long enough for the scan's comparison.
    {"nurbs_surface_far_past_after_a_comment_of_3_mb", "scene.iv",
     made([] { return nurbsSurfaceAfterComment(500, 500, 3 << 20); }),
     "the 1st NurbsSurface uses coordinate 249999, but only 3 are in effect there", Until::read, Memory::unlimited},
    // Coin's bounding box takes every index, also past those of the control
    // points (here none: the counts are 0).
    {"indexed_nurbs_surface_index_past_its_control_points", "scene.iv",
     text(inventorHeader
          + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
            "IndexedNurbsSurface { coordIndex [ 0, 1, 100000000 ] } }\n"),
     "the 1st IndexedNurbsSurface uses coordinate 100000000, but only 3 are in effect there", Until::read,
     Memory::unlimited},
    {"indexed_triangle_strip_index_of_a_billion", "scene.iv",
     text(inventorHeader
          + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
            "IndexedTriangleStripSet { coordIndex [ 0, 1, 1000000000, -1 ] } }\n"),
     "the 1st IndexedTriangleStripSet uses coordinate 1000000000, but only 3 are in effect there", Until::read,
     Memory::unlimited},
    {"face_set_starting_at_minus_5", "scene.iv",
     text(inventorHeader
          + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] } FaceSet { startIndex -5 numVertices 3 } }\n"),
     "the 1st FaceSet has the startIndex -5", Until::read, Memory::unlimited},
    {"triangle_strips_of_minus_1_and_9999", "scene.iv",
     text(inventorHeader
          + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
            "TriangleStripSet { numVertices [ -1, 9999 ] } }\n"),
     "the 1st TriangleStripSet holds -1 in its numVertices; only a lone -1 stands for the rest of the coordinates",
     Until::read, Memory::unlimited},
    {"array_of_a_billion_cubes", "scene.iv",
     text(inventorHeader + "Separator { Array { numElements1 1000 numElements2 1000 numElements3 1000 Cube { } } }\n"),
     "asks for at least 12000000000 triangles, lines and points in one frame; the viewer draws at most 10000000",
     Until::read, Memory::unlimited},
    {"multiple_copy_and_array_nested", "scene.iv", made(nestedRepetitions),
     "asks for at least 12000000 triangles, lines and points in one frame; the viewer draws at most 10000000",
     Until::read, Memory::unlimited},
    {"extrusion_of_3000_by_3000", "scene.wrl", made([] { return extrusionOf(3000, 3000); }),
     "asks for at least 17993998 triangles, lines and points in one frame; the viewer draws at most 10000000",
     Until::read, Memory::unlimited},
    {"one_cube_shared_doubling_20_times", "scene.iv", made([] { return sharedDoubling(20); }),
     "asks for at least 1000001 node visits in one frame; the viewer draws at most 1000000", Until::read,
     Memory::unlimited},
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
    // Coin reads a header line without its NUL bytes.
    {"binary_count_under_a_header_split_by_nul_bytes", "scene.iv", made([] {
         return "#Inven" + std::string(12, '\0') + "tor V2.1 binary  \n" + binaryString("Separator") + binaryNumber(2)
             + binaryNumber(0) + binaryNumber(1) + binaryCoordinates + binaryNumber(2147483647) + binaryNumber(0)
             + binaryNumber(0) + binaryNumber(0);
     }),
     "asks for 2147483647 values in one field, more than the 12 bytes left in the file can hold", Until::read,
     Memory::unlimited},
    {"binary_header_split_by_5000_nul_bytes", "scene.iv", made([] {
         return "#Inven" + std::string(5000, '\0') + "tor V2.1 binary  \n" + binaryString("Separator") + binaryNumber(2)
             + binaryNumber(0) + binaryNumber(1) + binaryCoordinates + binaryNumber(2147483647) + binaryNumber(0)
             + binaryNumber(0) + binaryNumber(0);
     }),
     "starts with a line that Coin reads as a binary file's header, but the viewer does not", Until::read,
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
    // Coin reads a number into a buffer on the stack, without a bound: about
    // 2 KB for a decimal number, 512 bytes for a hexadecimal one.
    {"number_of_2100_digits_gzip", "scene.iv.gz", gzipped([](const std::string& path) {
         writeGzipped(path, inventorHeader + "Separator { Translation { translation ", "9", 2100,
                      " 0 0 } Cube { } }\n");
     }),
     "holds a number of 2100 bytes; the viewer reads at most " + std::to_string(longestNumber), Until::read,
     Memory::unlimited},
    {"hexadecimal_number_of_604_bytes", "scene.iv",
     text(inventorHeader + "Separator { PackedColor { orderedRGBA 0xff" + std::string(600, '0') + " } Cube { } }\n"),
     "holds a number of 604 bytes; the viewer reads at most " + std::to_string(longestNumber), Until::read,
     Memory::unlimited},
    // Coin looks a nodekit part up by its path of names joined by dots, and
    // crashes on an empty name, an index it cannot read or a path through a
    // part that is no nodekit.
    {"kit_part_path_through_a_shape", "scene.iv", text(inventorHeader + "ShapeKit { shape. Cone { } }\n"),
     "the ShapeKit part \"shape.\" goes through the part shape, which is no nodekit", Until::read, Memory::unlimited},
    {"kit_part_path_through_a_camera", "scene.iv",
     text(inventorHeader + "CameraKit { camera. PerspectiveCamera { } }\n"),
     "the CameraKit part \"camera.\" goes through the part camera, which is no nodekit", Until::read,
     Memory::unlimited},
    {"kit_part_path_through_a_part_of_a_part", "scene.iv",
     text(inventorHeader + "ShapeKit { material. Material { } }\n"),
     "the ShapeKit part \"material.\" goes through the part material, which is no nodekit", Until::read,
     Memory::unlimited},
    {"kit_part_path_ending_in_a_dot", "scene.iv", text(inventorHeader + "ShapeKit { appearance. Material { } }\n"),
     "the ShapeKit part \"appearance.\" names no part", Until::read, Memory::unlimited},
    {"kit_part_with_an_unfinished_index", "scene.iv",
     text(inventorHeader + "WrapperKit { contents[ TrackballManip { } }\n"),
     "the WrapperKit part \"contents[\" has an index, which the viewer does not read", Until::read, Memory::unlimited},
    // Coin casts the node given for a part that holds other parts.
    {"kit_top_separator_a_transform", "scene.iv", text(inventorHeader + "ShapeKit { topSeparator Transform { } }\n"),
     "the ShapeKit part topSeparator must be a Separator, not a Transform", Until::read, Memory::unlimited},
    {"kit_shape_separator_a_used_material", "scene.iv",
     text(inventorHeader + "Separator { DEF M Material { } ShapeKit { shapeSeparator USE M } }\n"),
     "the ShapeKit part shapeSeparator must be a Separator, not a Material", Until::read, Memory::unlimited},
    // A binary file names the parts as the kit's fields.
    {"binary_kit_top_separator_a_transform", "scene.iv", made([] {
         return binaryHeader() + binaryString("ShapeKit") + binaryNumber(0) + binaryNumber(1)
             + binaryString("topSeparator") + binaryString("Transform") + binaryNumber(0) + binaryNumber(0)
             + binaryNumber(0);
     }),
     "the ShapeKit part topSeparator must be a Separator, not a Transform", Until::read, Memory::unlimited},
    // Coin appends the node a path starts with before it knows it has one.
    {"path_without_a_node", "scene.iv", text(inventorHeader + "Separator { PathSwitch { path Path { } Cube { } } }\n"),
     "holds a Path, which the viewer does not read: Coin crashes on one that starts with no node", Until::read,
     Memory::unlimited},
    {"path_unfinished_vrml2", "scene.wrl", text(vrml2Header + "Path {"),
     "holds a Path, which the viewer does not read: Coin crashes on one that starts with no node", Until::read,
     Memory::unlimited},
    // A dragger made of draggers crashes Coin when its read fails half-way.
    {"jack_dragger_unfinished_vrml1", "scene.wrl", text("#VRML V1.0 ascii\n\nJackDragger {\n"),
     "holds a JackDragger, a dragger made of draggers, which the viewer does not read: Coin crashes on any fault in "
     "one",
     Until::read, Memory::unlimited},
    {"transform_box_dragger_unfinished_vrml2", "scene.wrl", text(vrml2Header + "TransformBoxDragger {\n"),
     "holds a TransformBoxDragger, a dragger made of draggers, which the viewer does not read: Coin crashes on any "
     "fault in one",
     Until::read, Memory::unlimited},
    {"spot_light_dragger_with_an_unknown_field", "scene.iv",
     text(inventorHeader + "Separator { SpotLightDragger { colour 1 0 0 } }\n"),
     "holds a SpotLightDragger, a dragger made of draggers, which the viewer does not read: Coin crashes on any "
     "fault in one",
     Until::read, Memory::unlimited},
    // The name after USE is no type, and no DEF name either.
    {"jack_dragger_after_a_use", "scene.iv",
     text(inventorHeader + "Separator { DEF C Cube { } USE C JackDragger { translator Cube { } } }\n"),
     "holds a JackDragger, a dragger made of draggers, which the viewer does not read: Coin crashes on any fault in "
     "one",
     Until::read, Memory::unlimited},
    {"binary_jack_dragger", "scene.iv",
     made([] { return binaryHeader() + binaryString("JackDragger") + binaryNumber(0) + binaryNumber(0); }),
     "holds a JackDragger, a dragger made of draggers, which the viewer does not read: Coin crashes on any fault in "
     "one",
     Until::read, Memory::unlimited},
    {"material_declaring_a_field_it_has_not", "scene.iv",
     text(inventorHeader + "Separator { Material { fields [ SFBool enabled ] enabled TRUE } Cube { } }\n"),
     "a Material declares the field enabled, which a Material does not have", Until::read, Memory::unlimited},
    // Coin adds the field to every Separator's, and the next one has a field
    // where there is none.
    {"separator_declaring_a_field_named_like_a_type", "scene.iv",
     text(inventorHeader + "Separator { Separator { fields [ MFLong SFFloat ] } Separator { Cube { } } }\n"),
     "a Separator declares the field SFFloat, which a Separator does not have", Until::read, Memory::unlimited},
    // Coin reads an engine given where a node belongs before it refuses it.
    {"engine_in_place_of_a_node_declaring_a_field", "scene.iv",
     text(inventorHeader + "Separator { InterpolateFloat { fields [ SFFloat size ] size 2 } Sphere { } }\n"),
     "an InterpolateFloat declares the field size, which an InterpolateFloat does not have", Until::read,
     Memory::unlimited},
    // Coin's message about a file it cannot read takes the name for a
    // format.
    {"texture3_file_names_with_formats", "scene.iv",
     text(inventorHeader + "Separator { Texture3 { filenames [ \"a%s%s%s%n\", \"b\" ] } Cube { } }\n"),
     "a Texture3 names a file with a % in its name, which Coin's message about a file it cannot read would take for "
     "a format",
     Until::read, Memory::unlimited},
    {"binary_texture3_file_name_with_a_format", "scene.iv", made([] {
         return binaryHeader() + binaryString("Separator") + binaryNumber(2) + binaryNumber(0) + binaryNumber(1)
             + binaryString("Texture3") + binaryNumber(0) + binaryNumber(1) + binaryString("filenames")
             + binaryNumber(1) + binaryString("x%s%s%n");
     }),
     "a Texture3 names a file with a % in its name, which Coin's message about a file it cannot read would take for "
     "a format",
     Until::read, Memory::unlimited},
    // Coin frees the first geometry, whose radius the PROTO still refers to.
    {"proto_body_giving_geometry_twice", "scene.wrl",
     text(vrml2Header
          + "PROTO Ball [ field SFFloat radius 1 ] {\n"
            "Shape { geometry Sphere { radius IS radius } geometry Sphere { radius IS radius } } }\nBall { }\n"),
     "a Shape gives its field geometry twice, and Coin frees the first node while it may still use it", Until::read,
     Memory::unlimited},
    // Coin copies the body for every instance in it, without end.
    {"proto_using_itself", "scene.wrl",
     text(vrml2Header + "PROTO Ball [ ] { Group { children [ Shape { geometry Sphere { } } Ball { } ] } }\nBall { }\n"),
     "the PROTO Ball uses itself", Until::read, Memory::unlimited},
    // Coin stretches the string glyph by glyph, and crashes on a byte that
    // is no UTF-8.
    {"ascii_text_stretched_but_not_utf8", "scene.iv",
     text(inventorHeader + "Separator { AsciiText { string [ \"ok\", \"ab\xff\" ] width [ 0, 4 ] } }\n"),
     "the 1st AsciiText stretches its string 2 to a width, but the string is not UTF-8", Until::read,
     Memory::unlimited},
};

// The million levels are scanned, and the points read, within a few
// seconds; the sanitizer build on a busy machine is slower.
constexpr e2e::Milliseconds bound{120000};
const std::string pictureName = "picture.png";

class SceneViewerHostileFile : public testing::TestWithParam<HostileFileCase> {};

// Runs the viewer on the row's file with `options` before the file's name,
// and checks that it ends with the row's line alone and status 1.
void endsWithTheRowsLine(const HostileFileCase& row, const std::vector<std::string>& options,
                         const e2e::TemporaryDirectory& directory)
{
    std::optional<e2e::VirtualDisplay> display;
    e2e::ProgramOptions run;
    run.workingDirectory = directory.path();
    if (row.until == Until::firstFrame) {
        display.emplace();
        run.display = display->name();
    } else {
        // No X server listens there: a program that tried to open a window
        // would say so on standard error.
        run.environment["DISPLAY"] = ":9999";
    }
    // The build's viewer, or the installed one that the install tests name.
    std::string executable = e2e::programUnderTest("GLUTWIN_SCENE_VIEWER", SCENE_VIEWER_PROGRAM);
    const std::string viewerName = e2e::programNameOf(executable);
    run.arguments = options;
    run.arguments.push_back(row.file);
    if (row.memory == Memory::loweredReadingLimit) {
        run.environment["SCENE_VIEWER_READING_MB"] = std::to_string(loweredReadingMegabytes);
    }
    if (row.memory == Memory::limited) {
        run.arguments.insert(run.arguments.begin(), {"--as=" + std::to_string(shortageAddressSpace), "--", executable});
        executable = "prlimit";
    }
    e2e::Program viewer(executable, run);
    // The destructor kills a viewer that hangs.
    ASSERT_TRUE(viewer.waitForExit(bound)) << "still running";
    EXPECT_TRUE(viewer.exited()) << viewer.describeEnd();
    EXPECT_EQ(viewer.exitStatus(), 1) << viewer.describeEnd();
    EXPECT_EQ(viewer.standardError(), viewerName + ": " + row.file + ": " + row.reason + "\n");
    EXPECT_EQ(viewer.standardOutput(), "");
    EXPECT_FALSE(std::filesystem::exists(directory.file(pictureName)));
    // Nor the temporary file that the picture was to be written into.
    for (const std::string& name : directory.names()) {
        EXPECT_EQ(name.rfind(".scene_viewer-", 0), std::string::npos) << name;
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

// AddressSanitizer's operator new reports an allocation it cannot make and
// ends the process itself, without calling the program's new handler.
bool skippedUnderTheSanitizer(const HostileFileCase& row)
{
    return sanitized && row.memory != Memory::unlimited;
}

TEST_P(SceneViewerHostileFile, EndsWithOneLineAndStatus1WithoutCrashOrHang)
{
    const HostileFileCase& row = GetParam();
    if (skippedUnderTheSanitizer(row)) {
        GTEST_SKIP() << "AddressSanitizer ends the process on a failed allocation itself";
    }
    e2e::TemporaryDirectory directory;
    row.make(directory, row.file);
    endsWithTheRowsLine(row, {}, directory);
}

// What is refused while the file is read is refused the same way for the
// summary line and for pictures, and no picture is written.
TEST_P(SceneViewerHostileFile, InfoAndOutputEndWithTheSameLine)
{
    const HostileFileCase& row = GetParam();
    if (skippedUnderTheSanitizer(row) || row.until != Until::read) {
        GTEST_SKIP() << "refused only when drawn, or AddressSanitizer ends the process on a failed allocation itself";
    }
    e2e::TemporaryDirectory directory;
    row.make(directory, row.file);
    endsWithTheRowsLine(row, {"--info"}, directory);
    endsWithTheRowsLine(row, {"--output", pictureName}, directory);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerHostileFile, testing::ValuesIn(hostileFileCases), e2e::RowName());

// Files that the viewer shows, or counts, but about which Coin complains
// as it draws or lays them out: each complaint reaches the terminal as one
// line, escaped, the first of its kind only, and the viewer goes on.

enum class Shown {
    // In the window, in its first frame and in those of a turn after it.
    window,
    // In a picture, --output.
    picture,
    // Counted, --info, without any display.
    summary,
};

struct CoinReportCase : e2e::NamedRow {
    std::function<std::string()> contents;
    Shown shown;
    // What follows "scene_viewer: scene.iv: " on each line, in order.
    std::vector<std::string> reports;
};

// A string of a downloaded file that would clear the screen, retitle the
// terminal and ring its bell; the byte 0x9B, the 8-bit CSI, is not UTF-8.
const std::string hostileString = "bad \x9b"
                                  "2J \033]0;owned\007 \033[2J";
const std::string hostileStringShown = "bad \\x9b2J \\033]0;owned\\007 \\033[2J";
const std::string otherString = "other \xff";

std::string longUndecodableString()
{
    // Longer than any report the viewer shows, within the longest string it
    // reads.
    return std::string(60000, 'a') + "\xff";
}

// Its report, cut where the viewer cuts Coin's reports.
std::string longUndecodableStringReport()
{
    const std::string head = undecodedStringReport("");
    const std::string start = head.substr(0, head.find('"') + 1);
    return start + std::string(longestCoinMessage - start.size(), 'a') + "...";
}

const CoinReportCase coinReportCases[] = {
    {"undecodable_string_in_the_window",
     [] { return coinReportedScene({hostileString}); },
     Shown::window,
     {undecodedStringReport(hostileStringShown)}},
    {"undecodable_string_in_a_picture",
     [] { return coinReportedScene({hostileString}); },
     Shown::picture,
     {undecodedStringReport(hostileStringShown)}},
    {"undecodable_string_counted",
     [] { return coinReportedScene({hostileString}); },
     Shown::summary,
     {undecodedStringReport(hostileStringShown)}},
    // Strings of one kind: only the first is said.
    {"one_kind_twice_in_the_window",
     [] {
         return coinReportedScene({hostileString, otherString});
     },
     Shown::window,
     {undecodedStringReport(hostileStringShown)}},
    {"one_kind_twice_in_a_picture",
     [] {
         return coinReportedScene({hostileString, otherString});
     },
     Shown::picture,
     {undecodedStringReport(hostileStringShown)}},
    {"long_undecodable_string_counted",
     [] { return coinReportedScene({longUndecodableString()}); },
     Shown::summary,
     {longUndecodableStringReport()}},
};

class SceneViewerCoinReport : public testing::TestWithParam<CoinReportCase> {};

TEST_P(SceneViewerCoinReport, ReachesTheTerminalAsOneEscapedLineOfEachKind)
{
    const CoinReportCase& row = GetParam();
    const std::string viewerName = e2e::programNameOf(SCENE_VIEWER_PROGRAM);
    std::string lines;
    for (const std::string& report : row.reports) {
        lines += viewerName + ": scene.iv: " + report + "\n";
    }
    const std::string file = row.contents();
    if (row.shown == Shown::window) {
        ViewerRun run({"scene.iv"}, "scene.iv",
                      [&file](e2e::TemporaryDirectory& folder) { folder.write("scene.iv", file); });
        ASSERT_TRUE(e2e::waitUntil([&] { return run.program.standardError() == lines; }, e2e::Milliseconds(10000)))
            << run.program.standardError();
        const int framesBefore = run.frames.frames();
        const e2e::Rect area = run.window.geometry();
        run.drag({area.width / 3, area.height / 2}, {area.width * 2 / 3, area.height / 2});
        run.still("turned");
        EXPECT_GT(run.frames.frames(), framesBefore);
        run.quitCleanly("Escape", lines);
        return;
    }
    e2e::TemporaryDirectory directory;
    directory.write("scene.iv", file);
    std::optional<e2e::VirtualDisplay> display;
    e2e::ProgramOptions options;
    options.workingDirectory = directory.path();
    if (row.shown == Shown::picture) {
        display.emplace();
        options.display = display->name();
        options.arguments = {"--output", "picture.png", "scene.iv"};
    } else {
        options.unsetEnvironment = {"DISPLAY"};
        options.arguments = {"--info", "scene.iv"};
    }
    e2e::Program viewer(SCENE_VIEWER_PROGRAM, options);
    ASSERT_TRUE(viewer.waitForExit(bound)) << "still running";
    EXPECT_TRUE(viewer.exited()) << viewer.describeEnd();
    EXPECT_EQ(viewer.exitStatus(), 0) << viewer.describeEnd();
    EXPECT_EQ(viewer.standardError(), lines);
    if (row.shown == Shown::picture) {
        EXPECT_TRUE(std::filesystem::is_regular_file(directory.file("picture.png")));
        EXPECT_EQ(viewer.standardOutput(), "");
    } else {
        EXPECT_EQ(viewer.standardOutput().rfind("scene.iv: ", 0), 0u) << viewer.standardOutput();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerCoinReport, testing::ValuesIn(coinReportCases), e2e::RowName());

} // namespace
