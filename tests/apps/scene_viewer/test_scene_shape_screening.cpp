/*
 * Checks screenSceneShapes against a table of small scenes, in two suites that share the table. A
 * row builds its scene text when its test runs and carries the exact problem expected, empty for
 * none. The first suite runs the whole table and compares the texts. The second takes the rows
 * that expect no problem and carry a Data, has Coin generate their primitives, and checks that the
 * largest indices used lie within that Data. inventorWith writes indices into the scene as values
 * and Used::see reads them back, so the two must change together.
 */
#include "HostileScenes.h"
#include "SceneShapeScreening.h"
#include "TestScenes.h"

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <Inventor/SbVec2f.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShape.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string inventorHeader = "#Inventor V2.1 ascii\n\n";
const std::string vrml2Header = "#VRML V2.0 utf8\n\n";

// What the state holds where a row's shape is drawn: eight coordinates at
// x = 0 to 7, and as many materials, normals and texture coordinates as
// asked for, each telling its index by its value (a normal by its angle in
// the xy plane, a texture coordinate by its s), so that the primitives Coin
// generates show which ones it used.
struct Data {
    // A row that gives no count still gets one diffuse colour, so the second suite then accepts
    // material index 0 and nothing above it.
    int materials = 1;
    // At 0, inventorWith writes no Normal node and the second suite does not judge the normals
    // Coin used.
    int normals = 0;
    int textureCoordinates = 0;
};

// Valid indices are 0 to 7, so 8 is the first one past the data. The rows and their expected texts
// write these numbers out by hand and have to follow any change here.
constexpr int coordinates = 8;

// The step of 0.1 radian is shared by the writer of the normals and by Used::see, which divides by
// it. An index can be read back as long as its angle stays below pi, that is up to 31; the rows go
// up to 6.
double normalAngle(int index)
{
    return 0.1 * index;
}

// Calls entry with 0 to count - 1 and joins the results with commas into an Inventor
// multiple-value field. A count of 3 with entry returning its index gives "[ 0, 1, 2 ]".
std::string list(int count, const std::function<std::string(int)>& entry)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i == 0 ? "" : ", ") + entry(i);
    }
    return "[ " + text + " ]";
}

// The data nodes come before the shape inside one Separator, because an Inventor shape draws with
// the state left by the nodes before it. Binding nodes are part of the shape text and so take
// effect in the same place.
std::string inventorWith(const Data& data, const std::string& shape)
{
    // y alternates between 0 and 1 so that neighbouring points do not lie on one line: points 0, 1
    // and 2 are (0, 0), (1, 1) and (2, 0), a real triangle. The materials can all be the same red,
    // since a primitive's vertex reports its material index directly.
    std::string scene = inventorHeader + "Separator {\nCoordinate3 { point "
        + list(coordinates, [](int i) { return std::to_string(i) + " " + std::to_string(i % 2) + " 0"; }) + " }\n"
        + "Material { diffuseColor " + list(data.materials, [](int) { return std::string("1 0 0"); }) + " }\n";
    // Without this node Coin works out normals of its own where it needs them, and their angles
    // would tell nothing about an index.
    if (data.normals > 0) {
        scene += "Normal { vector "
            + list(data.normals,
                   [](int i) {
                       return std::to_string(std::cos(normalAngle(i))) + " " + std::to_string(std::sin(normalAngle(i)))
                           + " 0";
                   })
            + " }\n";
    }
    // The one-pixel image puts a texture in effect along with the coordinates, so that the shape
    // has a reason to use them. Index i is written as the point (i, 0), which makes s the index.
    if (data.textureCoordinates > 0) {
        scene += "Texture2 { image 1 1 1 255 }\nTextureCoordinate2 { point "
            + list(data.textureCoordinates, [](int i) { return std::to_string(i) + " 0"; }) + " }\n";
    }
    return scene + shape + "\n}\n";
}

// Sets materials and normals to the same binding, so a row with both kinds of data tests both at
// once: faces_per_face_normals_short has its two materials but one normal, and the normal is what
// gets reported.
std::string binding(const std::string& value)
{
    return "MaterialBinding { value " + value + " } NormalBinding { value " + value + " }\n";
}

// The members are filled by position in with() and file(), so their order here has to match the
// braces there.
struct ShapeScreeningCase : e2e::NamedRow {
    // A function rather than a string, so that the large scenes, such as the extrusion of 3000 by
    // 3000, are built when a test asks for them and not with the table.
    std::function<std::string()> contents;
    // The problem reported, exactly; empty: none.
    std::string problem;
    // The data in effect where the shape is drawn, when the row is built by
    // inventorWith: Coin then generates its primitives without a display.
    std::optional<Data> data;
};

// For a row whose scene comes from inventorWith. The lambda holds copies of data and shape,
// because it is called long after the arguments are gone. Keeping data in the row as well is what
// lets the second suite pick it up when problem is empty.
ShapeScreeningCase with(const std::string& name, const Data& data, const std::string& shape, const std::string& problem)
{
    return {{name}, [data, shape] { return inventorWith(data, shape); }, problem, data};
}

// For a row that must stay out of the comparison with Coin's primitives, either because its scene
// has other data or because the numbering would not match. Leaving data empty does that.
ShapeScreeningCase file(const std::string& name, const std::function<std::string()>& contents,
                        const std::string& problem)
{
    return {{name}, contents, problem, std::nullopt};
}

// The end of the message for an index past its data, with the verb agreeing: only(1) gives ", but
// only 1 is in effect there" and only(8) gives ", but only 8 are in effect there".
std::string only(int available)
{
    return ", but only " + (available == 1 ? std::string("1 is") : std::to_string(available) + " are")
        + " in effect there";
}

// Two colours of a vertex property, one a face of `coordIndex`.
std::string vertexPropertyColoursPerFace(const std::string& coordIndex)
{
    // The two colours cover faces 0 and 1. The index "0, 1, 2, -1, 1, 3, 2, -1" has two faces and
    // fits; a third face after it needs material 2, which is the problem the short row expects.
    return inventorHeader
        + "Separator { IndexedFaceSet { vertexProperty VertexProperty {\n"
          "vertex [ 0 0 0, 1 0 0, 0 1 0, 1 1 0 ] orderedRGBA [ 0xff0000ff, 0x00ff00ff ] materialBinding PER_FACE }\n"
          "coordIndex [ "
        + coordIndex + " ] } }\n";
}

// Uses vertices 0 to 6. The two polylines have 2 and 3 segments, so the rows need 5 materials per
// segment, 2 per polyline and 7 per vertex.
const std::string lines = "LineSet { numVertices [ 3, 4 ] }";
// Two faces over vertices 0 to 6: 2 entries are enough per face, 7 per vertex, and 7 texture
// coordinates.
const std::string faces = "FaceSet { numVertices [ 3, 4 ] }";
// A strip of n vertices has n - 2 triangles, so these hold 1 and 2: 3 materials per triangle, 2
// per strip.
const std::string strips = "TriangleStripSet { numVertices [ 3, 4 ] }";
// Four columns by two rows take exactly the eight coordinates and make 3 quads, so PER_FACE uses
// materials 0 to 2.
const std::string quadMesh = "QuadMesh { verticesPerRow 4 verticesPerColumn 2 }";
// The closing brace is left off so that a row can add materialIndex, normalIndex or
// textureCoordIndex before it. The list has 9 entries, 7 corners and 2 separators of -1, and a
// per-vertex index list is measured against all 9.
const std::string indexedFaces = "IndexedFaceSet { coordIndex [ 0, 1, 2, -1, 3, 4, 5, 6, -1 ]";
// Also left open for the row to close. The polylines have 2 and 3 segments, which is where the 5
// materials of the per-segment rows come from.
const std::string indexedLines = "IndexedLineSet { coordIndex [ 0, 1, 2, -1, 3, 4, 5, 6, -1 ]";
// Also left open. The strips have 1 and 2 triangles, so PER_FACE needs 3 materials.
const std::string indexedStrips = "IndexedTriangleStripSet { coordIndex [ 0, 1, 2, -1, 3, 4, 5, 6, -1 ]";

// Each pair: a shape given just as much data as it uses, and the same shape
// given one fewer, whose problem names the first it lacks.
const ShapeScreeningCase shapeScreeningCases[] = {
    with("points_all_coordinates", {}, "PointSet { numPoints 8 }", ""),
    with("points_one_past", {}, "PointSet { startIndex 1 numPoints 8 }",
         "the 1st PointSet uses coordinate 8" + only(8)),
    with("points_the_rest", {}, "PointSet { startIndex 3 }", ""),
    with("lines_per_segment", {5}, binding("PER_PART") + lines, ""),
    with("lines_per_segment_short", {4}, binding("PER_PART") + lines, "the 1st LineSet uses material 4" + only(4)),
    with("lines_per_polyline", {2}, binding("PER_FACE") + lines, ""),
    with("lines_per_polyline_short", {1}, binding("PER_FACE") + lines, "the 1st LineSet uses material 1" + only(1)),
    with("lines_per_vertex", {7}, binding("PER_VERTEX") + lines, ""),
    with("lines_per_vertex_short", {6}, binding("PER_VERTEX") + lines, "the 1st LineSet uses material 6" + only(6)),
    with("faces_per_face", {2, 2}, binding("PER_FACE") + faces, ""),
    with("faces_per_face_normals_short", {2, 1}, binding("PER_FACE") + faces,
         "the 1st FaceSet uses normal 1" + only(1)),
    with("faces_per_vertex", {7, 7}, binding("PER_VERTEX") + faces, ""),
    with("faces_texture_coordinates", {1, 0, 7}, faces, ""),
    with("faces_texture_coordinates_short", {1, 0, 6}, faces, "the 1st FaceSet uses texture coordinate 6" + only(6)),
    with("strips_per_strip", {2}, binding("PER_PART") + strips, ""),
    with("strips_per_triangle", {3}, binding("PER_FACE") + strips, ""),
    with("strips_per_triangle_short", {2}, binding("PER_FACE") + strips,
         "the 1st TriangleStripSet uses material 2" + only(2)),
    // Coin draws a quad mesh's faces with their materials in order, but
    // numbers them in the primitives it generates as it numbers vertices
    // (1, 2, 3, 5, ... in a mesh of four columns): the check follows the
    // drawing, so the row is not compared with the primitives.
    file(
        "quad_mesh_per_quad", [] { return inventorWith({3}, binding("PER_FACE") + quadMesh); }, ""),
    with("quad_mesh_per_quad_short", {2}, binding("PER_FACE") + quadMesh, "the 1st QuadMesh uses material 2" + only(2)),
    with("quad_mesh_past_the_coordinates", {}, "QuadMesh { verticesPerRow 3 verticesPerColumn 3 }",
         "the 1st QuadMesh uses coordinate 8" + only(8)),
    with("indexed_faces_per_face_indexed", {2},
         binding("PER_FACE_INDEXED") + indexedFaces + " materialIndex [ 1, 0 ] }", ""),
    with("indexed_faces_per_face_index_past", {2},
         binding("PER_FACE_INDEXED") + indexedFaces + " materialIndex [ 0, 100000000 ] }",
         "the 1st IndexedFaceSet uses material 100000000" + only(2)),
    with("indexed_faces_per_face_index_short", {2},
         binding("PER_FACE_INDEXED") + indexedFaces + " materialIndex [ 1 ] }",
         "the 1st IndexedFaceSet has 1 materialIndex value for its 2 faces"),
    // Coin reads an index list that is not there.
    file(
        "indexed_faces_per_face_indexed_without_index",
        [] { return inventorWith({2}, binding("PER_FACE_INDEXED") + indexedFaces + " }"); },
        "the 1st IndexedFaceSet binds its materials PER_FACE_INDEXED but has no materialIndex"),
    with("indexed_faces_per_vertex_indexed_by_coordinates", {7, 7}, binding("PER_VERTEX_INDEXED") + indexedFaces + " }",
         ""),
    with("indexed_faces_per_vertex_indexed_by_coordinates_short", {6},
         binding("PER_VERTEX_INDEXED") + indexedFaces + " }", "the 1st IndexedFaceSet uses material 6" + only(6)),
    with("indexed_faces_per_vertex_indexed", {4},
         binding("PER_VERTEX_INDEXED") + indexedFaces + " materialIndex [ 0, 1, 2, -1, 3, 2, 1, 0, -1 ] }", ""),
    with("indexed_faces_per_vertex_indexed_short_list", {4},
         binding("PER_VERTEX_INDEXED") + indexedFaces + " materialIndex [ 0, 1, 2, -1, 3, 2 ] }",
         "the 1st IndexedFaceSet has 6 materialIndex values for the 9 of its coordIndex"),
    with("indexed_faces_normal_index", {1, 4}, indexedFaces + " normalIndex [ 0, 1, 2, -1, 3, 2, 1, 0, -1 ] }", ""),
    with("indexed_faces_normal_index_past", {1, 4}, indexedFaces + " normalIndex [ 0, 1, 2, -1, 3, 2, 1, 4, -1 ] }",
         "the 1st IndexedFaceSet uses normal 4" + only(4)),
    with("indexed_faces_texture_index", {1, 0, 4},
         indexedFaces + " textureCoordIndex [ 0, 1, 2, -1, 3, 2, 1, 0, -1 ] }", ""),
    with("indexed_faces_texture_by_coordinates_short", {1, 0, 6}, indexedFaces + " }",
         "the 1st IndexedFaceSet uses texture coordinate 6" + only(6)),
    // Without an index, a line set's per segment indexed materials come in
    // order.
    with("indexed_lines_per_segment_indexed", {5}, binding("PER_PART_INDEXED") + indexedLines + " }", ""),
    with("indexed_lines_per_segment_indexed_short", {4}, binding("PER_PART_INDEXED") + indexedLines + " }",
         "the 1st IndexedLineSet uses material 4" + only(4)),
    with("indexed_strips_per_triangle", {3}, binding("PER_FACE") + indexedStrips + " }", ""),
    with("indexed_strips_per_triangle_short", {2}, binding("PER_FACE") + indexedStrips + " }",
         "the 1st IndexedTriangleStripSet uses material 2" + only(2)),
    with("indexed_strips_index_of_a_billion", {}, "IndexedTriangleStripSet { coordIndex [ 0, 1, 1000000000, -1 ] }",
         "the 1st IndexedTriangleStripSet uses coordinate 1000000000" + only(8)),
    with("indexed_points_per_vertex", {5}, binding("PER_VERTEX") + "IndexedPointSet { coordIndex [ 3, 4, 5, 6, 7 ] }",
         ""),
    with("indexed_points_per_vertex_short", {4},
         binding("PER_VERTEX") + "IndexedPointSet { coordIndex [ 3, 4, 5, 6, 7 ] }",
         "the 1st IndexedPointSet uses material 4" + only(4)),
    // The shape's own coordinates replace the state's.
    with("vertex_property", {},
         "IndexedFaceSet { vertexProperty VertexProperty { vertex [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
         "coordIndex [ 0, 1, 2, -1 ] }",
         ""),
    with("vertex_property_past", {},
         "IndexedFaceSet { vertexProperty VertexProperty { vertex [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
         "coordIndex [ 0, 1, 3, -1 ] }",
         "the 1st IndexedFaceSet uses coordinate 3" + only(3)),
    file(
        "vertex_property_colours_per_face", [] { return vertexPropertyColoursPerFace("0, 1, 2, -1, 1, 3, 2, -1"); },
        ""),
    file(
        "vertex_property_colours_per_face_short",
        [] { return vertexPropertyColoursPerFace("0, 1, 2, -1, 1, 3, 2, -1, 0, 2, 3, -1"); },
        "the 1st IndexedFaceSet uses material 2" + only(2)),
    file(
        "markers", [] { return inventorWith({}, "MarkerSet { markerIndex [ 0, -1, 3 ] }"); }, ""),
    file(
        "a_marker_past_coins",
        [] { return inventorWith({}, "IndexedMarkerSet { coordIndex [ 0, 1 ] markerIndex [ 0, 2000000000 ] }"); },
        "the 1st IndexedMarkerSet uses marker 2000000000, which Coin does not have"),
    // Counts that only a lone -1 may be, and shapes too short to draw.
    file(
        "face_set_negative_start", [] { return inventorWith({}, "FaceSet { startIndex -5 numVertices 3 }"); },
        "the 1st FaceSet has the startIndex -5"),
    file(
        "strips_minus_one_then_more", [] { return inventorWith({}, "TriangleStripSet { numVertices [ -1, 9999 ] }"); },
        "the 1st TriangleStripSet holds -1 in its numVertices; only a lone -1 stands for the rest of the coordinates"),
    file(
        "face_of_two_vertices", [] { return inventorWith({}, "FaceSet { numVertices [ 3, 2 ] }"); },
        "the 1st FaceSet has a face of 2 vertices; a face has at least 3"),
    file(
        "coordinate_index_below_minus_one",
        [] { return inventorWith({}, "IndexedFaceSet { coordIndex [ 0, 1, 2, -5, 3, 4, 5 ] }"); },
        "the 1st IndexedFaceSet holds -5 in its coordIndex"),
    file(
        "quad_mesh_negative", [] { return inventorWith({}, "QuadMesh { verticesPerRow -3 verticesPerColumn 2 }"); },
        "the 1st QuadMesh has -3 vertices per row and 2 per column"),
    file(
        "line_set_of_a_million_on_two",
        [] {
            // The problem gives the highest coordinate that the count reaches, 999999 for a
            // million vertices from 0, rather than the first one missing, which is 2.
            return inventorHeader
                + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0 ] } LineSet { numVertices 1000000 } }\n";
        },
        "the 1st LineSet uses coordinate 999999" + only(2)),
    file(
        "point_set_of_a_billion_on_one",
        [] { return inventorHeader + "Separator { Coordinate3 { point 0 0 0 } PointSet { numPoints 1000000000 } }\n"; },
        "the 1st PointSet uses coordinate 999999999" + only(1)),
    // NURBS: control points within the coordinates, as many knots as
    // control points and an order from 2 to their number.
    file(
        "nurbs_curve",
        [] { return inventorWith({}, "NurbsCurve { numControlPoints 4 knotVector [ 0 0 0 0 1 1 1 1 ] }"); }, ""),
    file(
        "nurbs_curve_of_a_billion",
        [] { return inventorWith({}, "NurbsCurve { numControlPoints 1000000000 knotVector [ 0 0 1 1 ] }"); },
        "the 1st NurbsCurve uses coordinate 999999999" + only(8)),
    file(
        "nurbs_curve_order_1",
        [] { return inventorWith({}, "NurbsCurve { numControlPoints 4 knotVector [ 0 0 1 1 1 ] }"); },
        "the 1st NurbsCurve has 5 knots for 4 control points; it needs as many as its control points and its "
        "order more, an order from 2 to 4"),
    file(
        "indexed_nurbs_curve_index_past",
        [] {
            // The 4 knots suit 2 control points at order 2, so the knots pass and the index 8, one
            // past the last coordinate, is what remains to report.
            return inventorWith({},
                                "IndexedNurbsCurve { numControlPoints 2 coordIndex [ 0, 8 ] knotVector [ 0 0 1 1 ] }");
        },
        "the 1st IndexedNurbsCurve uses coordinate 8" + only(8)),
    file(
        "nurbs_surface",
        [] {
            // 2 by 4 control points use all eight coordinates and no more. The knots give order 4
            // - 2 = 2 in u and 8 - 4 = 4 in v, each the highest order its number of control points
            // allows.
            return inventorWith({},
                                "NurbsSurface { numUControlPoints 2 numVControlPoints 4\n"
                                "uKnotVector [ 0 0 1 1 ] vKnotVector [ 0 0 0 0 1 1 1 1 ] }");
        },
        ""),
    file(
        "nurbs_surface_a_little_past",
        [] {
            // 3 by 3 control points need nine coordinates, one more than there are, while the 6
            // knots each way give a valid order of 3.
            return inventorWith({},
                                "NurbsSurface { numUControlPoints 3 numVControlPoints 3\n"
                                "uKnotVector [ 0 0 0 1 1 1 ] vKnotVector [ 0 0 0 1 1 1 ] }");
        },
        "the 1st NurbsSurface uses coordinate 8" + only(8)),
    file(
        "nurbs_surface_trimmed_past_its_profile",
        [] {
            // The surface is the one that passes in the row nurbs_surface, so the profile's index
            // 5 into three profile coordinates is the one thing left to report.
            return inventorWith({},
                                "ProfileCoordinate2 { point [ 0 0, 1 0, 1 1 ] } LinearProfile { index [ 0, 1, 5 ] }\n"
                                "NurbsSurface { numUControlPoints 2 numVControlPoints 4\n"
                                "uKnotVector [ 0 0 1 1 ] vKnotVector [ 0 0 0 0 1 1 1 1 ] }");
        },
        "the 1st NurbsSurface has a trimming profile that uses profile coordinate 5" + only(3)),
    // VRML shapes carry their data in nodes of their own.
    file(
        "vrml_faces_per_face_colours",
        [] {
            // With colorPerVertex FALSE and no colorIndex, the faces take the colours in order:
            // two faces, colours 0 and 1.
            return vrml2Header
                + "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0 ] }\n"
                  "color Color { color [ 1 0 0, 0 1 0 ] } colorPerVertex FALSE coordIndex [ 0 1 2 -1 1 3 2 -1 ] } }\n";
        },
        ""),
    file(
        "vrml_faces_per_face_colours_short",
        [] {
            return vrml2Header
                + "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0 ] }\n"
                  "color Color { color [ 1 0 0 ] } colorPerVertex FALSE coordIndex [ 0 1 2 -1 1 3 2 -1 ] } }\n";
        },
        "the 1st IndexedFaceSet uses colour 1" + only(1)),
    file(
        "vrml_faces_colour_index_past",
        [] {
            // colorPerVertex is TRUE by default, so colorIndex runs alongside coordIndex, corner
            // by corner. The coordinates are all there; colour 7 is not.
            return vrml2Header
                + "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
                  "color Color { color [ 1 0 0, 0 1 0 ] } coordIndex [ 0 1 2 -1 ] colorIndex [ 0 1 7 -1 ] } }\n";
        },
        "the 1st IndexedFaceSet uses colour 7" + only(2)),
    file(
        "vrml_lines_past",
        [] {
            // The Shape and its geometry share the name Wire, and the message pairs it with the
            // geometry's type. A named shape is reported by its name in place of its position.
            return vrml2Header
                + "DEF Wire Shape { geometry DEF Wire IndexedLineSet { coord Coordinate { point [ 0 0 0, 1 0 0 ] }\n"
                  "coordIndex [ 0 1 2 ] } }\n";
        },
        "the IndexedLineSet Wire uses coordinate 2" + only(2)),
    file(
        "vrml_points_colours_short",
        [] {
            // Each point takes a colour of its own, so two points need colours 0 and 1.
            return vrml2Header
                + "Shape { geometry PointSet { coord Coordinate { point [ 0 0 0, 1 0 0 ] } color Color { color 1 0 0 } "
                  "} }\n";
        },
        "the 1st PointSet uses colour 1" + only(1)),
    file(
        "elevation_grid_short_of_heights",
        [] {
            // A grid of 3 by 3 points needs 9 heights, one more than the 8 given.
            return vrml2Header
                + "Shape { geometry ElevationGrid { xDimension 3 zDimension 3 height [ 0 0 0 0 0 0 0 0 ] } }\n";
        },
        "the 1st ElevationGrid has 8 heights for its 3 by 3 points"),
    file(
        "extrusion_with_two_scales_for_three_spine_points",
        [] {
            return vrml2Header + "Shape { geometry Extrusion { spine [ 0 0 0, 0 1 0, 0 2 0 ] scale [ 1 1, 2 2 ] } }\n";
        },
        "the 1st Extrusion has 2 scale values for its 3 spine points; it needs 1 or one for each"),
    // The place of a shape without a name among those of its type.
    file(
        "second_line_set",
        [] {
            // The first LineSet fits its two coordinates. The second sits in an inner Separator,
            // yet it inherits the outer coordinates and counts as the 2nd of its type in the whole
            // scene.
            return inventorHeader
                + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0 ] } LineSet { numVertices 2 }\n"
                  "Separator { LineSet { numVertices 3 } } }\n";
        },
        "the 2nd LineSet uses coordinate 2" + only(2)),
    // A level of detail that the camera has not chosen yet, and a copy.
    file(
        "lod_level_past",
        [] {
            return inventorHeader
                + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0 ] } LOD { range 10 Cube { } PointSet { numPoints 3 } "
                  "} }\n";
        },
        "the 1st PointSet uses coordinate 2" + only(2)),
    file(
        "array_of_a_bad_shape",
        [] {
            // No coordinate node is given, so one default coordinate is in effect and index 2 is
            // past it. The 900 million copies would pass the frame's limit too, but the row
            // expects the problem with the data to be the one reported.
            return inventorHeader
                + "Separator { Array { numElements1 30000 numElements2 30000 DEF Dots PointSet { numPoints 3 } } }\n";
        },
        "the PointSet Dots uses coordinate 2" + only(1)),
    // What a frame would draw.
    file(
        "array_of_a_billion_cubes",
        [] {
            // 1000 x 1000 x 1000 cubes of 12 triangles make 12,000,000,000, more than 32 bits can
            // hold, so the row also shows that the count does not wrap round to a small number.
            return inventorHeader
                + "Separator { Array { numElements1 1000 numElements2 1000 numElements3 1000 Cube { } } }\n";
        },
        "asks for at least 12000000000 triangles, lines and points in one frame; the viewer draws at most 10000000"),
    file("nested_repetitions", nestedRepetitions,
         "asks for at least 12000000 triangles, lines and points in one frame; the viewer draws at most 10000000"),
    file(
        "extrusion_of_3000_by_3000", [] { return extrusionOf(3000, 3000); },
        "asks for at least 17993998 triangles, lines and points in one frame; the viewer draws at most 10000000"),
    file(
        "extrusion_of_300_by_300", [] { return extrusionOf(300, 300); }, ""),
    // A round shape counts as Coin tessellates it: 870 triangles a sphere at
    // the default complexity, far more in screen space.
    file(
        "a_molecule_of_5000_spheres",
        [] { return inventorHeader + "Separator { Array { numElements1 100 numElements2 50 Sphere { } } }\n"; }, ""),
    file(
        "201_spheres_in_screen_space",
        [] {
            // The expected total is 50,000 for each sphere. 200 of them would come to exactly
            // 10,000,000, which the limit still allows, so 201 is the smallest number that goes
            // past it.
            return inventorHeader
                + "Separator { Complexity { type SCREEN_SPACE } Array { numElements1 201 Sphere { } } }\n";
        },
        "asks for at least 10050000 triangles, lines and points in one frame; the viewer draws at most 10000000"),
    file(
        "nurbs_surface_of_100_by_100", [] { return nurbsSurfaceGrid(100, "0.5"); }, ""),
    file(
        "nurbs_surface_of_100_by_100_at_complexity_1", [] { return nurbsSurfaceGrid(100, "1"); },
        "asks for at least 19269632 triangles, lines and points in one frame; the viewer draws at most 10000000"),
    file(
        "shared_doubling_20_times", [] { return sharedDoubling(20); },
        "asks for at least 1000001 node visits in one frame; the viewer draws at most 1000000"),
    file(
        "shared_doubling_16_times", [] { return sharedDoubling(16); }, ""),
};

class SceneViewerShapeScreening : public testing::TestWithParam<ShapeScreeningCase> {};

// An empty expected problem has to match as well, so a sound scene that gets reported fails here
// just as a bad one that is let through.
TEST_P(SceneViewerShapeScreening, NamesTheFirstShapePastItsDataOrTheLimitPassed)
{
    const ShapeScreeningCase& row = GetParam();
    SoSeparator* root = readScene(row.contents());
    // Stops the test when the text could not be read, since the screening and the unref below both
    // need a root.
    ASSERT_NE(root, nullptr);
    // EXPECT and not ASSERT, so that a mismatch still reaches the unref and the scene is released.
    EXPECT_EQ(screenSceneShapes(root).problem, row.problem);
    root->unref();
}

// The largest index of each kind of data that Coin's own primitives use.
struct Used {
    // -1 means that no vertex has been seen. The second suite relies on it to tell a shape that
    // drew nothing from one that used index 0.
    int coordinate = -1;
    int material = -1;
    int normal = -1;
    int textureCoordinate = -1;

    // Turns a vertex back into indices and keeps the largest of each kind. The sums in floating
    // point and the decimals in the scene text leave small errors, which rounding to the nearest
    // whole number removes.
    void see(const SoPrimitiveVertex* vertex)
    {
        // x is the index for the points that inventorWith writes. In the row vertex_property the
        // shape brings its own points, whose x is at most 1, so there this shows that something
        // was drawn and not which coordinates were used.
        coordinate = std::max(coordinate, static_cast<int>(std::lround(vertex->getPoint()[0])));
        material = std::max(material, vertex->getMaterialIndex());
        const SbVec3f& n = vertex->getNormal();
        // Normal 3 was written at 0.3 radian, so its angle divided by 0.1 rounds to 3. A normal
        // along z gives atan2(0, 0), which is 0, and so does not raise the maximum above 0.
        normal = std::max(normal, static_cast<int>(std::lround(std::atan2(n[1], n[0]) / normalAngle(1))));
        textureCoordinate = std::max(textureCoordinate, static_cast<int>(std::lround(vertex->getTextureCoords()[0])));
    }
};

// Collects the indices from the triangles, line segments and points that SoCallbackAction makes of
// the shapes. The caller must hold a reference to root, since applying an action to a node without
// one can delete it.
Used usedByCoin(SoNode* root)
{
    Used used;
    SoCallbackAction action;
    const SoType shape = SoShape::getClassTypeId();
    // Registering for SoShape covers the types derived from it. The callbacks are plain function
    // pointers, so the lambdas capture nothing and get the address of used through the data
    // argument; used outlives the apply below.
    action.addTriangleCallback(
        shape,
        [](void* data, SoCallbackAction*, const SoPrimitiveVertex* a, const SoPrimitiveVertex* b,
           const SoPrimitiveVertex* c) {
            for (const SoPrimitiveVertex* vertex : {a, b, c}) {
                static_cast<Used*>(data)->see(vertex);
            }
        },
        &used);
    // Line sets and curves arrive here and not as triangles. Both ends have to be seen, or the
    // last vertex of a polyline would be missed.
    action.addLineSegmentCallback(
        shape,
        [](void* data, SoCallbackAction*, const SoPrimitiveVertex* a, const SoPrimitiveVertex* b) {
            static_cast<Used*>(data)->see(a);
            static_cast<Used*>(data)->see(b);
        },
        &used);
    // Without this, the point sets would leave every index at -1 and fail as if Coin had drawn
    // nothing.
    action.addPointCallback(
        shape, [](void* data, SoCallbackAction*, const SoPrimitiveVertex* a) { static_cast<Used*>(data)->see(a); },
        &used);
    // Runs the callbacks before it returns, so they have to be registered by now and used is
    // complete afterwards.
    action.apply(root);
    return used;
}

// The rows that the checks pass hold just enough: Coin draws from their data
// alone. A check that let through one entry too few would show here as an
// index Coin uses past the row's data (or the row whose data is one short
// would pass above).
class SceneViewerShapeScreeningPassed : public testing::TestWithParam<ShapeScreeningCase> {};

// Reads row.data without checking it, which holds because passedWithTheirData leaves out the rows
// that have none.
TEST_P(SceneViewerShapeScreeningPassed, CoinDrawsItWithinItsData)
{
    const ShapeScreeningCase& row = GetParam();
    SoSeparator* root = readScene(row.contents());
    ASSERT_NE(root, nullptr);
    const Used used = usedByCoin(root);
    // The result holds plain numbers and points at nothing in the scene, so the scene can go
    // before the checks.
    root->unref();
    // Needed because the upper limits below would all accept the -1 of a shape that produced no
    // primitives.
    EXPECT_GE(used.coordinate, 0) << "Coin drew nothing";
    EXPECT_LT(used.coordinate, coordinates);
    EXPECT_LT(used.material, row.data->materials);
    // A row without a Normal node has normals that Coin chose itself, and their angles are not
    // indices.
    if (row.data->normals > 0) {
        EXPECT_LT(used.normal, row.data->normals);
    }
    // Likewise, s is an index just where inventorWith wrote the texture coordinates.
    if (row.data->textureCoordinates > 0) {
        EXPECT_LT(used.textureCoordinate, row.data->textureCoordinates);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerShapeScreening, testing::ValuesIn(shapeScreeningCases), e2e::RowName());

// The rows passed that are drawn from the data inventorWith gives them.
std::vector<ShapeScreeningCase> passedWithTheirData()
{
    std::vector<ShapeScreeningCase> rows;
    for (const ShapeScreeningCase& row : shapeScreeningCases) {
        // Rows with a problem have too little data for Coin to draw from, and rows made by file()
        // have no counts to compare with. This is also how quad_mesh_per_quad stays out, though it
        // passes the check.
        if (row.problem.empty() && row.data) {
            rows.push_back(row);
        }
    }
    return rows;
}

// A row added to the table through with() and with an empty problem joins this suite by itself, so
// it must also draw something and stay within its data.
INSTANTIATE_TEST_SUITE_P(Table, SceneViewerShapeScreeningPassed, testing::ValuesIn(passedWithTheirData()),
                         e2e::RowName());

} // namespace
