/*
 * Finds out, for one shape and the traversal state it is drawn in, whether its counts and indices
 * stay within the data it would read, and how many triangles, lines or points it makes. checkShape
 * is the way in and picks the branch by the shape's type: round shapes and boxes, VRML geometry,
 * indexed, non-indexed and NURBS shapes. The indexed and non-indexed branches boil the shape's
 * lists down to Runs, say through Units what a binding counts, and compare that with the entries
 * available. A problem is a phrase that follows the shape's name, such as "has the startIndex -2",
 * and an empty one means that none was found. Counts are signed while they are worked out and
 * leave as unsigned ones.
 */
#include "ShapeChecks.h"

#include "TerminalText.h"

#include <Inventor/VRMLnodes/SoVRMLBox.h>
#include <Inventor/VRMLnodes/SoVRMLColor.h>
#include <Inventor/VRMLnodes/SoVRMLCone.h>
#include <Inventor/VRMLnodes/SoVRMLCoordinate.h>
#include <Inventor/VRMLnodes/SoVRMLCylinder.h>
#include <Inventor/VRMLnodes/SoVRMLElevationGrid.h>
#include <Inventor/VRMLnodes/SoVRMLExtrusion.h>
#include <Inventor/VRMLnodes/SoVRMLIndexedFaceSet.h>
#include <Inventor/VRMLnodes/SoVRMLIndexedLineSet.h>
#include <Inventor/VRMLnodes/SoVRMLNormal.h>
#include <Inventor/VRMLnodes/SoVRMLPointSet.h>
#include <Inventor/VRMLnodes/SoVRMLSphere.h>
#include <Inventor/VRMLnodes/SoVRMLTextureCoordinate.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/elements/SoComplexityElement.h>
#include <Inventor/elements/SoComplexityTypeElement.h>
#include <Inventor/elements/SoCoordinateElement.h>
#include <Inventor/elements/SoLazyElement.h>
#include <Inventor/elements/SoMaterialBindingElement.h>
#include <Inventor/elements/SoMultiTextureCoordinateElement.h>
#include <Inventor/elements/SoNormalBindingElement.h>
#include <Inventor/elements/SoNormalElement.h>
#include <Inventor/elements/SoProfileCoordinateElement.h>
#include <Inventor/elements/SoProfileElement.h>
#include <Inventor/elements/SoTextureCoordinateBindingElement.h>
#include <Inventor/lists/SoNodeList.h>
#include <Inventor/misc/SoState.h>
#include <Inventor/nodes/SoAsciiText.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoIndexedMarkerSet.h>
#include <Inventor/nodes/SoIndexedNurbsCurve.h>
#include <Inventor/nodes/SoIndexedNurbsSurface.h>
#include <Inventor/nodes/SoIndexedPointSet.h>
#include <Inventor/nodes/SoIndexedTriangleStripSet.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoMarkerSet.h>
#include <Inventor/nodes/SoNurbsCurve.h>
#include <Inventor/nodes/SoNurbsProfile.h>
#include <Inventor/nodes/SoNurbsSurface.h>
#include <Inventor/nodes/SoPointSet.h>
#include <Inventor/nodes/SoProfile.h>
#include <Inventor/nodes/SoQuadMesh.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoTriangleStripSet.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Signed: Coin's counts and indices are int32, and a product of two of
// them fits.
using Count = std::int64_t;

// Turns a signed count into one for DrawnPrimitives. The -1 that vrmlCount gives for a missing
// node becomes 0 here; a plain cast would make it the largest 64-bit number.
std::uint64_t atLeastZero(Count count)
{
    return count > 0 ? static_cast<std::uint64_t>(count) : 0;
}

// What a shape draws with: how many of each, and how they are bound.
struct DataInEffect {
    Count coordinates = 0;
    Count materials = 0;
    // Beside the diffuse colours: one transparency serves them all, more
    // are indexed as they are.
    Count transparencies = 0;
    // 0: Coin computes the normals itself, so none are read.
    Count normals = 0;
    // 0: none given; Coin generates them.
    Count textureCoordinates = 0;
    int materialBinding = SoMaterialBindingElement::OVERALL;
    int normalBinding = SoNormalBindingElement::PER_VERTEX_INDEXED;
    bool textureIndexed = true;
};

// Takes the counts and bindings from the state as it stands at this moment. For a shape with a
// vertexProperty it must therefore run after the property has been applied and before the state is
// popped, or it would count the data of the shapes around it.
DataInEffect dataInEffect(SoState* state)
{
    DataInEffect data;
    data.coordinates = SoCoordinateElement::getInstance(state)->getNum();
    const SoLazyElement* lazy = SoLazyElement::getInstance(state);
    data.materials = lazy->getNumDiffuse();
    data.transparencies = lazy->getNumTransparencies();
    data.normals = SoNormalElement::getInstance(state)->getNum();
    // Only explicit coordinates form a list that can be too short, so for any other type the count
    // stays 0 and the texture checks are skipped. Only texture unit 0 is looked at.
    if (SoMultiTextureCoordinateElement::getType(state, 0) == SoMultiTextureCoordinateElement::EXPLICIT) {
        data.textureCoordinates = SoMultiTextureCoordinateElement::getInstance(state)->getNum(0);
    }
    data.materialBinding = SoMaterialBindingElement::get(state);
    data.normalBinding = SoNormalBindingElement::get(state);
    data.textureIndexed = SoTextureCoordinateBindingElement::get(state)
        == SoTextureCoordinateBindingElement::PER_VERTEX_INDEXED;
    return data;
}

// A count with its noun, for the messages: "1 face", "0 faces", and with `many` given for an
// irregular plural, "2 vertices".
std::string plural(Count count, const std::string& one, const std::string& many = "")
{
    if (count == 1) {
        return "1 " + one;
    }
    return std::to_string(count) + " " + (many.empty() ? one + "s" : many);
}

// The first `needed` of `available` entries of a kind ("coordinate").
std::string countProblem(const std::string& kind, Count needed, Count available)
{
    if (needed <= available) {
        return "";
    }
    // Entries are numbered from 0, so the last one needed is `needed` - 1: a shape that needs 9
    // coordinates where 8 are in effect "uses coordinate 8, but only 8 are in effect there".
    return "uses " + kind + " " + std::to_string(needed - 1) + ", but only "
        + (available == 1 ? "1 is" : std::to_string(available) + " are") + " in effect there";
}

// Checks a single index value by the count it calls for: value 7 needs 8 entries. A negative value
// has to be caught first, since -1 would turn into a need of 0 entries and pass.
std::string valueProblem(const std::string& kind, const std::string& list, Count value, Count available)
{
    if (value < 0) {
        return "holds " + std::to_string(value) + " in its " + list;
    }
    return countProblem(kind, value + 1, available);
}

// The faces, polylines or strips of a shape: of an index list such as
// coordIndex, whose -1 ends each, or of a numVertices.
struct Runs {
    // When this is set, counting stopped at the bad value, and the other members cover only what
    // came before it.
    std::string problem;
    // Runs of at least one vertex.
    Count runs = 0;
    Count vertices = 0;
    Count triangles = 0;
    Count segments = 0;
    // Starts at the top so that the first run replaces it. With no runs it stays there, so test
    // `runs` before relying on it.
    Count shortest = std::numeric_limits<Count>::max();
    // The highest index used. The -1 of an empty list makes `largest` + 1, the number of entries
    // needed, come out as 0.
    Count largest = -1;
};

// Walks an index list once, checking each value against `coordinates` and counting as it goes. The
// list 0 1 2 3 -1 4 5 6 gives 2 runs, 7 vertices, 2 + 1 = 3 triangles, 3 + 2 = 5 segments, a
// shortest run of 3 and a largest index of 6.
Runs runsOf(const SoMFInt32& index, const std::string& list, Count coordinates)
{
    Runs runs;
    Count length = 0;
    const auto endRun = [&runs, &length] {
        // A -1 at the start of the list, or two in a row, ends a run without vertices, which is
        // not counted.
        if (length > 0) {
            ++runs.runs;
            // A run of n vertices makes n - 2 triangles, as a fan or as a strip; one of 1 or 2
            // vertices makes none, where the bare subtraction would take from the total.
            runs.triangles += std::max<Count>(length - 2, 0);
            runs.segments += length - 1;
            runs.shortest = std::min(runs.shortest, length);
        }
        length = 0;
    };
    const int32_t* values = index.getValues(0);
    for (int i = 0; i < index.getNum(); ++i) {
        const Count value = values[i];
        if (value == -1) {
            endRun();
            continue;
        }
        // Only -1 separates runs. A value such as -2 is reported as a problem, not taken for an
        // end.
        if (value < 0 || value >= coordinates) {
            runs.problem = valueProblem("coordinate", list, value, coordinates);
            return runs;
        }
        runs.largest = std::max(runs.largest, value);
        ++runs.vertices;
        ++length;
    }
    // The last run need not be closed by a -1, so it is ended here; after a closing -1 this does
    // nothing.
    endRun();
    return runs;
}

// Coin reads an index list that is empty or starts with a negative value as
// none: the shape then uses its coordIndex, or its data in order.
bool givesNoIndex(const SoMFInt32& index)
{
    return index.getNum() == 0 || index[0] < 0;
}

// `index` holds one value for each vertex of `coordIndex`, in its place.
std::string eachVertexProblem(const std::string& kind, const std::string& list, const SoMFInt32& coordIndex,
                              const SoMFInt32& index, Count available)
{
    // The two lists run in step, separators included. For the coordIndex 0 1 2 -1 3 4 5 the values
    // at places 0 to 2 and 4 to 6 are checked, and the one at place 3 is passed over, whatever it
    // holds.
    for (int i = 0; i < coordIndex.getNum(); ++i) {
        if (coordIndex[i] < 0) {
            continue;
        }
        // Tested only at places that hold a vertex, so a list may be shorter than coordIndex by
        // its closing -1: 3 values are enough for 0 1 2 -1.
        if (i >= index.getNum()) {
            return "has " + plural(index.getNum(), list + " value") + " for the " + std::to_string(coordIndex.getNum())
                + " of its coordIndex";
        }
        const std::string problem = valueProblem(kind, list, index[i], available);
        if (!problem.empty()) {
            return problem;
        }
    }
    return "";
}

// `index` holds one value for each of `parts` faces, polylines or strips.
std::string eachPartProblem(const std::string& kind, const std::string& list, const std::string& part, Count parts,
                            const SoMFInt32& index, Count available)
{
    // A longer list is accepted, and its extra values are not looked at. This test also keeps `i`
    // within int in the loop below, since `parts` is then no more than the list's length.
    if (index.getNum() < parts) {
        return "has " + plural(index.getNum(), list + " value") + " for its " + plural(parts, part);
    }
    for (Count i = 0; i < parts; ++i) {
        const std::string problem = valueProblem(kind, list, index[static_cast<int>(i)], available);
        if (!problem.empty()) {
            return problem;
        }
    }
    return "";
}

// What a binding's parts, faces and vertices are for one kind of shape.
struct Units {
    // The same vertices count differently by shape. A polyline of 4 vertices has 3 parts (its
    // segments) and 1 face (the polyline); a triangle strip of 5 has 1 part (the strip) and 3
    // faces (its triangles). The two names serve only the messages of the indexed checks, so the
    // non-indexed shapes leave them empty.
    Count parts;
    std::string part;
    Count faces;
    std::string face;
    Count vertices;
};

// Names just the two bindings that can lack an index list they need; indexedBindingProblem asks
// for no others.
std::string bindingName(int binding)
{
    switch (binding) {
    case SoMaterialBindingElement::PER_PART_INDEXED: return "PER_PART_INDEXED";
    case SoMaterialBindingElement::PER_FACE_INDEXED: return "PER_FACE_INDEXED";
    default: return "";
    }
}

// An indexed shape's materials or normals under `binding` (both elements
// share its values). `fallsBack`: without an index list, a per part or per
// face indexed binding takes the data in order, as Coin's line and point
// sets do; its face and strip sets then read an index list that is not
// there.
std::string indexedBindingProblem(const std::string& kind, const std::string& list, int binding, const Units& units,
                                  const SoMFInt32& coordIndex, const Runs& runs, const SoMFInt32& index,
                                  Count available, bool fallsBack)
{
    switch (binding) {
    // The bindings that are not indexed take the entries in order, so only how many are needed
    // matters, and an index list that the shape may have is not looked at.
    case SoMaterialBindingElement::PER_PART: return countProblem(kind, units.parts, available);
    case SoMaterialBindingElement::PER_FACE: return countProblem(kind, units.faces, available);
    case SoMaterialBindingElement::PER_VERTEX: return countProblem(kind, units.vertices, available);
    case SoMaterialBindingElement::PER_PART_INDEXED:
    case SoMaterialBindingElement::PER_FACE_INDEXED: {
        const bool perPart = binding == SoMaterialBindingElement::PER_PART_INDEXED;
        const Count parts = perPart ? units.parts : units.faces;
        const std::string& part = perPart ? units.part : units.face;
        if (!givesNoIndex(index)) {
            return eachPartProblem(kind, list, part, parts, index, available);
        }
        if (fallsBack) {
            return countProblem(kind, parts, available);
        }
        // A shape without faces reads no value, so the missing list does no harm.
        if (parts == 0) {
            return "";
        }
        return "binds its " + kind + "s " + bindingName(binding) + " but has no " + list;
    }
    case SoMaterialBindingElement::PER_VERTEX_INDEXED:
        // Without a list of its own the data follows coordIndex, so the highest index decides, not
        // the number of vertices: a cube of 6 faces has 24 vertices in its list, but with 7 as its
        // largest index it needs only 8 entries.
        if (givesNoIndex(index)) {
            return countProblem(kind, runs.largest + 1, available);
        }
        return eachVertexProblem(kind, list, coordIndex, index, available);
    // An overall binding, or any value not named above, asks nothing of the number of entries.
    default: return "";
    }
}

// A shape without index lists: its data in order under every binding.
std::string inOrderBindingProblem(const std::string& kind, int binding, const Units& units, Count available)
{
    switch (binding) {
    case SoMaterialBindingElement::PER_PART:
    case SoMaterialBindingElement::PER_PART_INDEXED: return countProblem(kind, units.parts, available);
    case SoMaterialBindingElement::PER_FACE:
    case SoMaterialBindingElement::PER_FACE_INDEXED: return countProblem(kind, units.faces, available);
    case SoMaterialBindingElement::PER_VERTEX:
    case SoMaterialBindingElement::PER_VERTEX_INDEXED: return countProblem(kind, units.vertices, available);
    default: return "";
    }
}

// Applies the shape's binding rule, handed in as `problemFor`, to the diffuse colours and then to
// the transparencies. With 10 faces bound per face, 10 materials and 3 transparencies, the
// materials pass and the message is about transparency 9. A single transparency is not tested,
// since it would fail the same rule though it serves all the faces.
std::string materialsProblem(const DataInEffect& data,
                             const std::function<std::string(const std::string&, Count)>& problemFor)
{
    std::string problem = problemFor("material", data.materials);
    if (problem.empty() && data.transparencies > 1) {
        problem = problemFor("transparency", data.transparencies);
    }
    return problem;
}

// Checks coordIndex first, because the units of every binding and the highest index come from it,
// then materials, normals and texture coordinates, stopping at the first problem. `drawn` is
// filled in as soon as the runs are known, so it may hold counts even when a later check finds a
// problem.
ShapeCheck indexedShape(const DataInEffect& data, SoIndexedShape* shape, DrawnPrimitives& drawn)
{
    ShapeCheck check;
    const Runs runs = runsOf(shape->coordIndex, "coordIndex", data.coordinates);
    if (!runs.problem.empty()) {
        check.problem = runs.problem;
        return check;
    }
    // As it stands this fits a face set, whose parts and faces are both its faces; the other kinds
    // replace it below.
    Units units{runs.runs, "face", runs.runs, "face", runs.vertices};
    bool fallsBack = false;
    if (shape->isOfType(SoIndexedFaceSet::getClassTypeId())) {
        drawn.triangles = atLeastZero(runs.triangles);
    } else if (shape->isOfType(SoIndexedTriangleStripSet::getClassTypeId())) {
        // The number of runs is tested first because `shortest` means nothing without any; a strip
        // set with an empty coordIndex passes.
        if (runs.runs > 0 && runs.shortest < 3) {
            check.problem = "has a strip of " + plural(runs.shortest, "vertex", "vertices")
                + "; a strip has at least 3";
            return check;
        }
        // Per part is per strip and per face is per triangle: strips of 5 and 4 vertices have 2
        // parts and 3 + 2 = 5 faces.
        units = {runs.runs, "strip", runs.triangles, "triangle", runs.vertices};
        drawn.triangles = atLeastZero(runs.triangles);
    } else if (shape->isOfType(SoIndexedLineSet::getClassTypeId())) {
        // Per part is per segment and per face is per polyline: polylines of 4 and 3 vertices have
        // 3 + 2 = 5 parts and 2 faces.
        units = {runs.segments, "segment", runs.runs, "polyline", runs.vertices};
        fallsBack = true;
        drawn.lines = atLeastZero(runs.segments);
    } else {
        // What is left is treated as points, marker sets among them: each vertex is a part and a
        // face at once.
        units = {runs.vertices, "point", runs.vertices, "point", runs.vertices};
        fallsBack = true;
        drawn.points = atLeastZero(runs.vertices);
    }
    check.problem = materialsProblem(data, [&](const std::string& kind, Count available) {
        return indexedBindingProblem(kind, "materialIndex", data.materialBinding, units, shape->coordIndex, runs,
                                     shape->materialIndex, available, fallsBack);
    });
    if (check.problem.empty() && data.normals > 0) {
        check.problem = indexedBindingProblem("normal", "normalIndex", data.normalBinding, units, shape->coordIndex,
                                              runs, shape->normalIndex, data.normals, fallsBack);
    }
    // Texture coordinates have a binding of their own with just two values. They are put in terms
    // of the material binding so that the same check serves; the -1 places and the fallback to
    // coordIndex then work as for materials.
    if (check.problem.empty() && data.textureCoordinates > 0) {
        const int binding = data.textureIndexed ? SoMaterialBindingElement::PER_VERTEX_INDEXED
                                                : SoMaterialBindingElement::PER_VERTEX;
        check.problem = indexedBindingProblem("texture coordinate", "textureCoordIndex", binding, units,
                                              shape->coordIndex, runs, shape->textureCoordIndex,
                                              data.textureCoordinates, fallsBack);
    }
    return check;
}

// The faces, polylines or strips of a non-indexed shape, from its
// numVertices; Coin takes a lone -1 as "all the coordinates after
// startIndex", and no other negative count.
Runs vertexCounts(const SoMFInt32& numVertices, Count start, Count coordinates, const std::string& run, Count fewest)
{
    Runs result;
    // Only a list of exactly one value can mean "the rest". In a list such as 3 -1 the -1 is a
    // negative count and is reported.
    const bool rest = numVertices.getNum() == 1 && numVertices[0] == -1;
    const int runs = rest ? 1 : numVertices.getNum();
    for (int i = 0; i < runs; ++i) {
        // With 10 coordinates and a start of 2 the rest is 8. A start past the end gives 0, not a
        // negative count; a face or strip set then fails for having too few vertices, while a
        // polyline of 0 passes.
        const Count count = rest ? std::max<Count>(coordinates - start, 0) : numVertices[i];
        if (count < 0) {
            result.problem = "holds " + std::to_string(count)
                + " in its numVertices; only a lone -1 stands for the rest of the coordinates";
            return result;
        }
        if (count < fewest) {
            result.problem = "has a " + run + " of " + plural(count, "vertex", "vertices") + "; a " + run
                + " has at least " + std::to_string(fewest);
            return result;
        }
        ++result.runs;
        result.vertices += count;
        // Polylines may have 0 or 1 vertices, for which the bare differences would be negative and
        // take from the totals of the others.
        result.segments += std::max<Count>(count - 1, 0);
        result.triangles += std::max<Count>(count - 2, 0);
    }
    return result;
}

// Works out how many parts, faces and vertices the shape has, by kind, and then compares them with
// the data in effect, taken in order. The kinds differ only in how the units come about; the
// checks at the end are common to them.
ShapeCheck nonIndexedShape(const DataInEffect& data, SoNonIndexedShape* shape, DrawnPrimitives& drawn)
{
    ShapeCheck check;
    // The start is an offset into the coordinates, so a negative one would point before the first
    // of them.
    const Count start = shape->startIndex.getValue();
    if (start < 0) {
        check.problem = "has the startIndex " + std::to_string(start);
        return check;
    }
    Units units{0, "", 0, "", 0};
    if (shape->isOfType(SoQuadMesh::getClassTypeId())) {
        auto* mesh = static_cast<SoQuadMesh*>(shape);
        const Count rows = mesh->verticesPerColumn.getValue();
        const Count columns = mesh->verticesPerRow.getValue();
        if (rows < 0 || columns < 0) {
            check.problem = "has " + std::to_string(columns) + " vertices per row and " + std::to_string(rows)
                + " per column";
            return check;
        }
        // A mesh of 4 vertices per row and 3 per column has 2 rows of quads as its parts, 2 * 3 =
        // 6 quads as its faces, 12 vertices and 12 triangles. With a single row or column there
        // are no quads, but its vertices are still checked.
        const Count quadRows = rows > 1 && columns > 1 ? rows - 1 : 0;
        const Count quads = quadRows * (columns > 1 ? columns - 1 : 0);
        units = {quadRows, "", quads, "", rows * columns};
        drawn.triangles = atLeastZero(2 * quads);
    } else if (shape->isOfType(SoPointSet::getClassTypeId())) {
        // -1 stands for all the points after startIndex, and a lower number is a problem. A start
        // beyond the coordinates leaves 0 points.
        const Count points = static_cast<SoPointSet*>(shape)->numPoints.getValue();
        if (points < -1) {
            check.problem = "has " + std::to_string(points) + " points";
            return check;
        }
        const Count all = points == -1 ? std::max<Count>(data.coordinates - start, 0) : points;
        units = {all, "", all, "", all};
        drawn.points = atLeastZero(all);
    } else {
        const bool faces = shape->isOfType(SoFaceSet::getClassTypeId());
        const bool strips = shape->isOfType(SoTriangleStripSet::getClassTypeId());
        const SoMFInt32* numVertices = nullptr;
        if (faces) {
            numVertices = &static_cast<SoFaceSet*>(shape)->numVertices;
        } else if (strips) {
            numVertices = &static_cast<SoTriangleStripSet*>(shape)->numVertices;
        } else if (shape->isOfType(SoLineSet::getClassTypeId())) {
            numVertices = &static_cast<SoLineSet*>(shape)->numVertices;
        } else {
            // A kind without a case here passes, with no problem and no counts.
            return check;
        }
        const char* run = faces ? "face" : strips ? "strip" : "polyline";
        // Polylines have no least length here, so one of 0 vertices is let through; faces and
        // strips need 3.
        const Runs counts = vertexCounts(*numVertices, start, data.coordinates, run, faces || strips ? 3 : 0);
        if (!counts.problem.empty()) {
            check.problem = counts.problem;
            return check;
        }
        if (faces) {
            units = {counts.runs, "", counts.runs, "", counts.vertices};
            drawn.triangles = atLeastZero(counts.triangles);
        } else if (strips) {
            units = {counts.runs, "", counts.triangles, "", counts.vertices};
            drawn.triangles = atLeastZero(counts.triangles);
        } else {
            units = {counts.segments, "", counts.runs, "", counts.vertices};
            drawn.lines = atLeastZero(counts.segments);
        }
    }
    // The start counts for the coordinates alone: a start of 4 and 6 vertices need 10 coordinates,
    // while the materials, normals and texture coordinates below are counted from their first
    // entry. A shape without vertices reads nothing, so then its start may lie past the end.
    if (units.vertices > 0) {
        check.problem = countProblem("coordinate", start + units.vertices, data.coordinates);
    }
    if (check.problem.empty()) {
        check.problem = materialsProblem(data, [&](const std::string& kind, Count available) {
            return inOrderBindingProblem(kind, data.materialBinding, units, available);
        });
    }
    if (check.problem.empty() && data.normals > 0) {
        check.problem = inOrderBindingProblem("normal", data.normalBinding, units, data.normals);
    }
    if (check.problem.empty() && data.textureCoordinates > 0) {
        check.problem = countProblem("texture coordinate", units.vertices, data.textureCoordinates);
    }
    return check;
}

// A NURBS curve of `controlPoints` needs as many knots and its order more;
// GLU draws orders from 2 to the number of control points.
std::string knotsProblem(const std::string& which, const SoMFFloat& knots, Count controlPoints)
{
    // No control points means nothing to draw, so the knots do not matter.
    if (controlPoints == 0) {
        return "";
    }
    // The order is not a field of its own but follows from the two counts: 4 control points with 8
    // knots give order 4, which is allowed; with 5 knots it would be 1 and with 9 it would be 5,
    // and both are refused.
    const Count order = knots.getNum() - controlPoints;
    if (order >= 2 && order <= controlPoints) {
        return "";
    }
    // `which` brings its own trailing space, so "u " gives "9 u knots" and an empty one gives "9
    // knots".
    return "has " + plural(knots.getNum(), which + "knot") + " for " + plural(controlPoints, "control point")
        + "; it needs as many as its control points and its order more, an order from 2 to "
        + std::to_string(controlPoints);
}

std::string controlPointsProblem(const std::string& kind, Count controlPoints, Count available)
{
    // Has to come before countProblem, which would let a negative number through as a need that is
    // met.
    if (controlPoints < 0) {
        return "has " + std::to_string(controlPoints) + " control points";
    }
    return countProblem(kind, controlPoints, available);
}

std::string indexedControlPointsProblem(const std::string& kind, const std::string& list, Count controlPoints,
                                        const SoMFInt32& index, Count available)
{
    if (controlPoints < 0) {
        return "has " + std::to_string(controlPoints) + " control points";
    }
    if (index.getNum() < controlPoints) {
        return "has " + plural(index.getNum(), list + " value") + " for its " + plural(controlPoints, "control point");
    }
    // Coin's bounding box takes every value of the list, beyond those of the
    // control points too.
    for (int i = 0; i < index.getNum(); ++i) {
        // There are no separators in these lists, so a -1 is a problem here, unlike in the
        // coordIndex of a face set.
        const std::string problem = valueProblem(kind, list, index[i], available);
        if (!problem.empty()) {
            return problem;
        }
    }
    return "";
}

// The trimming curves that a NURBS surface takes from the state.
std::string profilesProblem(SoState* state)
{
    const SoNodeList& profiles = SoProfileElement::get(state);
    const Count coordinates = SoProfileCoordinateElement::getInstance(state)->getNum();
    for (int i = 0; i < profiles.getLength(); ++i) {
        auto* profile = static_cast<SoProfile*>(profiles[i]);
        for (int k = 0; k < profile->index.getNum(); ++k) {
            std::string problem = valueProblem("profile coordinate", "index", profile->index[k], coordinates);
            if (!problem.empty()) {
                return "has a trimming profile that " + problem;
            }
        }
        // Only a NURBS profile has knots. Each value of its index is one control point, so the
        // length of the index is their number.
        if (profile->isOfType(SoNurbsProfile::getClassTypeId())) {
            std::string problem = knotsProblem("", static_cast<SoNurbsProfile*>(profile)->knotVector,
                                               profile->index.getNum());
            if (!problem.empty()) {
                return "has a trimming profile that " + problem;
            }
        }
    }
    return "";
}

// Coin draws a NURBS surface of 100 by 100 control points of order 4 in
// about 2 s here at complexity 1, in 0.2 s at 0.5: some 2000 and 200
// triangles a patch at ten million triangles a second (Coin's own count
// needs an offscreen GLX context, which Xvfb does not give). Counted as
// that many steps along each span, 32 at complexity 1, a screen-space
// complexity as that of 1.
double complexity(SoState* state)
{
    // Values outside 0 to 1 are brought to the nearer end, so that the counts made from this can
    // be neither negative nor more than those at complexity 1.
    return std::clamp(static_cast<double>(SoComplexityElement::get(state)), 0.0, 1.0);
}

// How many pieces each span of a curve, or each side of a surface patch, is counted as. A
// complexity of 0.5 gives 16 and one of 0.01 gives 1; a complexity of 0 is raised to 1, so that a
// curve or surface still counts for something.
Count stepsPerSpan(SoState* state)
{
    switch (SoComplexityTypeElement::get(state)) {
    case SoComplexityTypeElement::BOUNDING_BOX: return 1;
    case SoComplexityTypeElement::SCREEN_SPACE: return 32;
    default: return std::max<Count>(1, static_cast<Count>(std::ceil(32 * complexity(state))));
    }
}

// 10 control points with 14 knots have order 4 and so 10 - 4 + 1 = 7 spans; 4 with 8 knots have
// one. This is also asked about knots that have failed their check, so an order too high for the
// control points gives 0 and not a negative number.
Count spans(Count controlPoints, Count knots)
{
    const Count order = knots - controlPoints;
    return std::max<Count>(controlPoints - order + 1, 0);
}

// The fields that a NURBS surface and an indexed one share, by name only.
struct SurfaceFields {
    // `u` and `v` are the numbers of control points along the two directions of the surface, `s`
    // and `t` those of its texture mapping. The pointers lead into the node itself, so the struct
    // is of use only while the node is alive and unchanged.
    Count u = 0;
    Count v = 0;
    Count s = 0;
    Count t = 0;
    const SoMFFloat* uKnots = nullptr;
    const SoMFFloat* vKnots = nullptr;
    const SoMFFloat* sKnots = nullptr;
    const SoMFFloat* tKnots = nullptr;
    // Null for a surface that is not indexed.
    const SoMFInt32* coordIndex = nullptr;
    const SoMFInt32* textureCoordIndex = nullptr;
};

// A template lets one body read both kinds of node. It leaves the two index lists null, and the
// caller sets them for the indexed kind; that is what marks a surface as indexed later on.
template <typename Surface>
SurfaceFields fieldsOf(const Surface& surface)
{
    SurfaceFields fields;
    fields.u = surface.numUControlPoints.getValue();
    fields.v = surface.numVControlPoints.getValue();
    fields.s = surface.numSControlPoints.getValue();
    fields.t = surface.numTControlPoints.getValue();
    fields.uKnots = &surface.uKnotVector;
    fields.vKnots = &surface.vKnotVector;
    fields.sKnots = &surface.sKnotVector;
    fields.tKnots = &surface.tKnotVector;
    return fields;
}

// Handles curves first, then surfaces. It also receives each shape that is neither indexed nor
// non-indexed, text for example, so a type it does not know has to come back with no problem and
// no counts.
ShapeCheck nurbsShape(SoState* state, const DataInEffect& data, SoShape* shape, DrawnPrimitives& drawn)
{
    ShapeCheck check;
    if (shape->isOfType(SoNurbsCurve::getClassTypeId()) || shape->isOfType(SoIndexedNurbsCurve::getClassTypeId())) {
        const bool indexed = shape->isOfType(SoIndexedNurbsCurve::getClassTypeId());
        const Count controlPoints = indexed ? static_cast<SoIndexedNurbsCurve*>(shape)->numControlPoints.getValue()
                                            : static_cast<SoNurbsCurve*>(shape)->numControlPoints.getValue();
        const SoMFFloat& knots = indexed ? static_cast<SoIndexedNurbsCurve*>(shape)->knotVector
                                         : static_cast<SoNurbsCurve*>(shape)->knotVector;
        check.problem = indexed
            ? indexedControlPointsProblem("coordinate", "coordIndex", controlPoints,
                                          static_cast<SoIndexedNurbsCurve*>(shape)->coordIndex, data.coordinates)
            : controlPointsProblem("coordinate", controlPoints, data.coordinates);
        if (check.problem.empty()) {
            check.problem = knotsProblem("", knots, controlPoints);
        }
        // Counted even when a problem was found above. For 10 control points and 14 knots at
        // complexity 0.5 this is 7 spans * 16 steps = 112 lines.
        if (controlPoints > 0) {
            drawn.lines = atLeastZero(spans(controlPoints, knots.getNum()) * stepsPerSpan(state));
        }
        return check;
    }
    SurfaceFields surface;
    if (shape->isOfType(SoIndexedNurbsSurface::getClassTypeId())) {
        surface = fieldsOf(*static_cast<SoIndexedNurbsSurface*>(shape));
        surface.coordIndex = &static_cast<SoIndexedNurbsSurface*>(shape)->coordIndex;
        surface.textureCoordIndex = &static_cast<SoIndexedNurbsSurface*>(shape)->textureCoordIndex;
    } else if (shape->isOfType(SoNurbsSurface::getClassTypeId())) {
        surface = fieldsOf(*static_cast<SoNurbsSurface*>(shape));
    } else {
        return check;
    }
    const Count u = surface.u;
    const Count v = surface.v;
    const Count s = surface.s;
    const Count t = surface.t;
    // The signs are tested before anything is multiplied: -2 by -3 control points would make a
    // product of 6 and look like an ordinary surface.
    if (u < 0 || v < 0 || s < 0 || t < 0) {
        check.problem = "has " + std::to_string(u) + " by " + std::to_string(v) + " control points and "
            + std::to_string(s) + " by " + std::to_string(t) + " for its texture";
        return check;
    }
    const SoMFFloat& uKnots = *surface.uKnots;
    const SoMFFloat& vKnots = *surface.vKnots;
    const SoMFFloat& sKnots = *surface.sKnots;
    const SoMFFloat& tKnots = *surface.tKnots;
    const bool indexed = surface.coordIndex != nullptr;
    const Count controlPoints = u * v;
    check.problem = indexed
        ? indexedControlPointsProblem("coordinate", "coordIndex", controlPoints, *surface.coordIndex, data.coordinates)
        : controlPointsProblem("coordinate", controlPoints, data.coordinates);
    // Knots are looked at only when both directions have control points. With 0 by 5 the surface
    // draws nothing, though the 5 alone would call for knots.
    if (check.problem.empty() && controlPoints > 0) {
        check.problem = knotsProblem("u ", uKnots, u);
    }
    if (check.problem.empty() && controlPoints > 0) {
        check.problem = knotsProblem("v ", vKnots, v);
    }
    // Without texture coordinates of its own in effect, Coin maps the
    // texture over the surface itself.
    if (check.problem.empty() && s * t > 0 && data.textureCoordinates > 0) {
        // An indexed surface without a usable textureCoordIndex takes its texture coordinates in
        // order, like one that is not indexed.
        check.problem = indexed && !givesNoIndex(*surface.textureCoordIndex)
            ? indexedControlPointsProblem("texture coordinate", "textureCoordIndex", s * t, *surface.textureCoordIndex,
                                          data.textureCoordinates)
            : controlPointsProblem("texture coordinate", s * t, data.textureCoordinates);
        if (check.problem.empty()) {
            check.problem = knotsProblem("s ", sKnots, s);
        }
        if (check.problem.empty()) {
            check.problem = knotsProblem("t ", tKnots, t);
        }
    }
    // Trimming profiles are drawn only as part of a surface, so without control points the ones in
    // effect do not matter.
    if (check.problem.empty() && controlPoints > 0) {
        check.problem = profilesProblem(state);
    }
    if (controlPoints > 0) {
        // Each patch is a grid of steps by steps squares, of two triangles each. 100 by 100
        // control points of order 4 at complexity 1 give 97 * 97 = 9409 patches of 2 * 32 * 32 =
        // 2048 triangles, 19,269,632 in all. The last product saturates, so that a huge surface
        // cannot wrap round to a small count.
        drawn.triangles = saturatingProduct(atLeastZero(spans(u, uKnots.getNum()) * spans(v, vKnots.getNum())),
                                            static_cast<std::uint64_t>(2 * stepsPerSpan(state) * stepsPerSpan(state)));
    }
    return check;
}

// The number of entries of a VRML shape's data node, or -1 when it has
// none; a node of another kind in the field is a problem.
template <typename Node, typename Field>
Count vrmlCount(const SoSFNode& field, Field Node::*values, const std::string& kind, std::string& problem)
{
    SoNode* node = field.getValue();
    if (node == nullptr) {
        return -1;
    }
    // The node's type is checked before the cast below, which checks nothing itself.
    if (!node->isOfType(Node::getClassTypeId())) {
        problem = "has a " + typeNameInFiles(node) + " for its " + kind + "s";
        return -1;
    }
    return (static_cast<Node*>(node)->*values).getNum();
}

// VRML's per-vertex colours and normals follow the coordIndex, or an index
// list of their own in its places; per-face ones are in order, or follow a
// list of their own, one value a face.
std::string vrmlBindingProblem(const std::string& kind, const std::string& list, bool perVertex,
                               const SoMFInt32& coordIndex, const Runs& runs, const std::string& part,
                               const SoMFInt32& index, Count available)
{
    if (available < 0) {
        return "";
    }
    const Units units{runs.runs, part, runs.runs, part, runs.vertices};
    // Parts and faces are the same here, so the per face binding does for both faces and
    // polylines. The last argument lets per-face values without an index list be taken in order.
    return indexedBindingProblem(kind, list,
                                 perVertex ? SoMaterialBindingElement::PER_VERTEX_INDEXED
                                           : SoMaterialBindingElement::PER_FACE_INDEXED,
                                 units, coordIndex, runs, index, available, true);
}

// A VRML indexed face or line set's coordinates, and its colours per vertex
// or per `part`; without a coord node of its own, it takes the state's
// coordinates. Sets `problem` to the first found.
Runs vrmlRuns(const SoSFNode& coord, const SoSFNode& color, const SoMFInt32& coordIndex, const SoMFInt32& colorIndex,
              bool colorPerVertex, const std::string& part, Count stateCoordinates, std::string& problem)
{
    const Count coordinates = vrmlCount(coord, &SoVRMLCoordinate::point, "coordinate", problem);
    const Count colors = vrmlCount(color, &SoVRMLColor::color, "colour", problem);
    // With a node of the wrong kind there is no count to hold the indices against, so the list is
    // not walked and the runs come back empty.
    if (!problem.empty()) {
        return {};
    }
    // Only a missing coord node brings in the state's coordinates. An empty one counts as 0, and
    // then the first index used is a problem.
    Runs runs = runsOf(coordIndex, "coordIndex", coordinates < 0 ? stateCoordinates : coordinates);
    problem = runs.problem;
    if (problem.empty()) {
        problem = vrmlBindingProblem("colour", "colorIndex", colorPerVertex, coordIndex, runs, part, colorIndex,
                                     colors);
    }
    return runs;
}

// VRML geometry keeps its colours, normals and texture coordinates in nodes of its own, so they
// are counted from its fields; of the state's data only the coordinates are used, where a face or
// line set has no coord node. Each kind has its own block and returns from it, and a kind without
// a block passes with no counts.
ShapeCheck vrmlShape(SoState* state, SoShape* shape, DrawnPrimitives& drawn)
{
    ShapeCheck check;
    std::string& problem = check.problem;
    const Count stateCoordinates = SoCoordinateElement::getInstance(state)->getNum();
    if (shape->isOfType(SoVRMLIndexedFaceSet::getClassTypeId())) {
        auto* faces = static_cast<SoVRMLIndexedFaceSet*>(shape);
        const Runs runs = vrmlRuns(faces->coord, faces->color, faces->coordIndex, faces->colorIndex,
                                   faces->colorPerVertex.getValue(), "face", stateCoordinates, problem);
        const Count normals = vrmlCount(faces->normal, &SoVRMLNormal::vector, "normal", problem);
        const Count textureCoordinates = vrmlCount(faces->texCoord, &SoVRMLTextureCoordinate::point,
                                                   "texture coordinate", problem);
        if (problem.empty()) {
            problem = vrmlBindingProblem("normal", "normalIndex", faces->normalPerVertex.getValue(), faces->coordIndex,
                                         runs, "face", faces->normalIndex, normals);
        }
        if (problem.empty()) {
            // Texture coordinates have no per-face form, hence the fixed `true`.
            problem = vrmlBindingProblem("texture coordinate", "texCoordIndex", true, faces->coordIndex, runs, "face",
                                         faces->texCoordIndex, textureCoordinates);
        }
        // Set whether or not a problem was found; after one in coordIndex it covers only the faces
        // that ended before the bad value.
        drawn.triangles = atLeastZero(runs.triangles);
        return check;
    }
    if (shape->isOfType(SoVRMLIndexedLineSet::getClassTypeId())) {
        auto* lines = static_cast<SoVRMLIndexedLineSet*>(shape);
        const Runs runs = vrmlRuns(lines->coord, lines->color, lines->coordIndex, lines->colorIndex,
                                   lines->colorPerVertex.getValue(), "polyline", stateCoordinates, problem);
        drawn.lines = atLeastZero(runs.segments);
        return check;
    }
    if (shape->isOfType(SoVRMLPointSet::getClassTypeId())) {
        auto* points = static_cast<SoVRMLPointSet*>(shape);
        const Count coordinates = vrmlCount(points->coord, &SoVRMLCoordinate::point, "coordinate", problem);
        const Count colors = vrmlCount(points->color, &SoVRMLColor::color, "colour", problem);
        if (problem.empty() && colors >= 0) {
            // One colour is needed for each point, and more do no harm. The -1 for no coord node
            // is raised to 0, so that such a set needs no colours.
            problem = countProblem("colour", std::max<Count>(coordinates, 0), colors);
        }
        drawn.points = atLeastZero(coordinates);
        return check;
    }
    if (shape->isOfType(SoVRMLElevationGrid::getClassTypeId())) {
        auto* grid = static_cast<SoVRMLElevationGrid*>(shape);
        const Count x = grid->xDimension.getValue();
        const Count z = grid->zDimension.getValue();
        // Both signs are tested before the product is used, since two negative dimensions would
        // multiply to a positive number of points.
        if (x < 0 || z < 0) {
            problem = "has an xDimension of " + std::to_string(x) + " and a zDimension of " + std::to_string(z);
            return check;
        }
        const Count heights = grid->height.getNum();
        // A grid of 3 by 4 points needs 12 heights; more than that is accepted.
        if (heights < x * z) {
            problem = "has " + plural(heights, "height") + " for its " + std::to_string(x) + " by " + std::to_string(z)
                + " points";
            return check;
        }
        const Count colors = vrmlCount(grid->color, &SoVRMLColor::color, "colour", problem);
        const Count normals = vrmlCount(grid->normal, &SoVRMLNormal::vector, "normal", problem);
        const Count textureCoordinates = vrmlCount(grid->texCoord, &SoVRMLTextureCoordinate::point,
                                                   "texture coordinate", problem);
        // 3 by 4 points enclose 2 * 3 = 6 squares, drawn as 12 triangles; such a grid needs 12
        // colours per vertex or 6 per square. Both dimensions must exceed 1 before multiplying,
        // because for 0 by 0 the product (-1) * (-1) would count one square.
        const Count squares = x > 1 && z > 1 ? (x - 1) * (z - 1) : 0;
        if (problem.empty() && colors >= 0) {
            problem = countProblem("colour", grid->colorPerVertex.getValue() ? x * z : squares, colors);
        }
        if (problem.empty() && normals >= 0) {
            problem = countProblem("normal", grid->normalPerVertex.getValue() ? x * z : squares, normals);
        }
        if (problem.empty() && textureCoordinates >= 0) {
            problem = countProblem("texture coordinate", x * z, textureCoordinates);
        }
        drawn.triangles = atLeastZero(2 * squares);
        return check;
    }
    if (shape->isOfType(SoVRMLExtrusion::getClassTypeId())) {
        auto* extrusion = static_cast<SoVRMLExtrusion*>(shape);
        const Count spine = extrusion->spine.getNum();
        const Count section = extrusion->crossSection.getNum();
        for (const auto& [count, name] : {std::pair<Count, const char*>{extrusion->scale.getNum(), "scale"},
                                          {extrusion->orientation.getNum(), "orientation"}}) {
            // With 5 spine points, 1 value serves them all and 5 or more give each its own; 3 are
            // refused, and so are 0. Without a spine nothing is asked of either list.
            if (spine > 0 && count != 1 && count < spine) {
                problem = "has " + plural(count, std::string(name) + " value") + " for its "
                    + plural(spine, "spine point") + "; it needs 1 or one for each";
                return check;
            }
        }
        // A spine of 5 points and a cross section of 4 give 4 * 3 = 12 quads, 24 triangles. As
        // with the grid, the test for more than 1 keeps two empty lists from counting as one quad.
        const Count quads = spine > 1 && section > 1 ? (spine - 1) * (section - 1) : 0;
        // Each cap that is switched on is counted as a fan over the cross section: 4 points make 2
        // triangles, so with both caps the example above comes to 24 + 4 = 28.
        const Count caps = section > 2
            ? (extrusion->beginCap.getValue() ? section - 2 : 0) + (extrusion->endCap.getValue() ? section - 2 : 0)
            : 0;
        drawn.triangles = atLeastZero(2 * quads + caps);
        return check;
    }
    return check;
}

// Coin's tessellation of a sphere, a cylinder or a cone, as
// SoGetPrimitiveCountAction counts it: in object space a number that grows
// with the complexity up to `atComplexity1` (1740 triangles for a sphere,
// 156 for a cylinder, 78 for a cone); in screen space one that grows with
// the shape's size on the screen, some 44,000 for a sphere that fills a
// view of 4000 by 4000 pixels.
std::uint64_t roundShapeTriangles(SoState* state, std::uint64_t atComplexity1)
{
    // A bounding box is 6 sides of 2 triangles. In screen space one fixed figure stands for every
    // size, as the size on the screen is not worked out here. Otherwise the count scales with the
    // complexity and is rounded up: a sphere at 0.5 counts 870 and a cone 39.
    switch (SoComplexityTypeElement::get(state)) {
    case SoComplexityTypeElement::BOUNDING_BOX: return 12;
    case SoComplexityTypeElement::SCREEN_SPACE: return 50000;
    default: return static_cast<std::uint64_t>(std::ceil(static_cast<double>(atComplexity1) * complexity(state)));
    }
}

// Picks the figure for the kind of shape, the Inventor node and its VRML twin alike. A box is 12
// triangles at any complexity. The result is 0 for other kinds and for a round shape at complexity
// 0, and checkShape then goes on to its other branches.
std::uint64_t roundShapeTriangles(SoState* state, const SoShape* shape)
{
    if (shape->isOfType(SoSphere::getClassTypeId()) || shape->isOfType(SoVRMLSphere::getClassTypeId())) {
        return roundShapeTriangles(state, 1740);
    }
    if (shape->isOfType(SoCylinder::getClassTypeId()) || shape->isOfType(SoVRMLCylinder::getClassTypeId())) {
        return roundShapeTriangles(state, 156);
    }
    if (shape->isOfType(SoCone::getClassTypeId()) || shape->isOfType(SoVRMLCone::getClassTypeId())) {
        return roundShapeTriangles(state, 78);
    }
    if (shape->isOfType(SoCube::getClassTypeId()) || shape->isOfType(SoVRMLBox::getClassTypeId())) {
        return 12;
    }
    return 0;
}

// A marker set's markers are Coin's own, numbered from 0, or none (-1).
std::string markersProblem(const SoMFInt32& markerIndex)
{
    for (int i = 0; i < markerIndex.getNum(); ++i) {
        // NONE is the lowest value allowed, and the upper limit is asked of Coin each time,
        // because a program can define markers of its own.
        if (markerIndex[i] < SoMarkerSet::NONE || markerIndex[i] >= SoMarkerSet::getNumDefinedMarkers()) {
            return "uses marker " + std::to_string(markerIndex[i]) + ", which Coin does not have";
        }
    }
    return "";
}

} // namespace

// The name under which a node is written in a file. Coin registers its VRML97 nodes with a prefix,
// so "VRMLBox" becomes "Box". Both the node's VRML2 flag and the prefix are needed, so a name
// without the prefix is left whole.
std::string typeNameInFiles(const SoNode* node)
{
    const std::string name = node->getTypeId().getName().getString();
    const std::string prefix = "VRML";
    if ((node->getNodeType() & SoNode::VRML2) != 0 && name.compare(0, prefix.size(), prefix) == 0) {
        return name.substr(prefix.size());
    }
    return name;
}

std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b)
{
    // Compared before adding, since unsigned addition wraps silently; the subtraction itself
    // cannot go below 0.
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

std::uint64_t saturatingProduct(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t result = 0;
    // On overflow `result` holds the wrapped product, so the largest value is given in its place.
    return __builtin_mul_overflow(a, b, &result) ? UINT64_MAX : result;
}

// A total of UINT64_MAX means that many or more, since a sum that would overflow stops there.
std::uint64_t DrawnPrimitives::total() const
{
    return saturatingSum(saturatingSum(triangles, lines), points);
}

DrawnPrimitives& DrawnPrimitives::operator+=(const DrawnPrimitives& other)
{
    triangles = saturatingSum(triangles, other.triangles);
    lines = saturatingSum(lines, other.lines);
    points = saturatingSum(points, other.points);
    return *this;
}

// The counts for `copies` drawings of the same thing, found by multiplying. 0 copies give 0 of
// each, and each kind stops at the top by itself.
DrawnPrimitives DrawnPrimitives::times(std::uint64_t copies) const
{
    return {saturatingProduct(triangles, copies), saturatingProduct(lines, copies), saturatingProduct(points, copies)};
}

// Coin stretches a string of an AsciiText to a width greater than 0 glyph
// by glyph, and crashes on a string that is not UTF-8.
std::string asciiTextProblem(const SoAsciiText* text)
{
    // Stops at the shorter list: a string without a width of its own is not stretched and so not
    // checked.
    for (int i = 0; i < text->string.getNum() && i < text->width.getNum(); ++i) {
        if (text->width[i] > 0.0f && !isUtf8(text->string[i].getString())) {
            // Counted from 1 in the message, so the first string is "string 1".
            return "stretches its string " + std::to_string(i + 1) + " to a width, but the string is not UTF-8";
        }
    }
    return "";
}

// Call it while the action is traversing and has come to the shape, since everything is measured
// against the state at that point. The order of the branches matters: the first that knows the
// shape answers, and the last takes what is left. The state is left as it was found.
ShapeCheck checkShape(SoCallbackAction* action, SoShape* shape)
{
    SoState* state = action->getState();
    ShapeCheck check;
    if (shape->isOfType(SoAsciiText::getClassTypeId())) {
        check.problem = asciiTextProblem(static_cast<SoAsciiText*>(shape));
        // Text that passes goes on through the branches below, which find nothing to count in it.
        if (!check.problem.empty()) {
            return check;
        }
    }
    check.drawn.triangles = roundShapeTriangles(state, shape);
    // These shapes are made from their own dimensions, without coordinates or index lists, so
    // there is nothing more to check.
    if (check.drawn.triangles > 0) {
        return check;
    }
    if (shape->isOfType(SoVRMLGeometry::getClassTypeId())) {
        DrawnPrimitives drawn;
        check = vrmlShape(state, shape, drawn);
        check.drawn = drawn;
        return check;
    }
    // A vertex property replaces the state's data for this shape alone, as
    // the shape itself sets it when it draws.
    SoNode* property = nullptr;
    if (shape->isOfType(SoVertexShape::getClassTypeId())) {
        property = static_cast<SoVertexShape*>(shape)->vertexProperty.getValue();
        // Tested before the state is pushed, so that this return has nothing to undo.
        if (property != nullptr && !property->isOfType(SoVertexProperty::getClassTypeId())) {
            check.problem = "has a " + typeNameInFiles(property) + " for its vertexProperty";
            return check;
        }
    }
    if (property != nullptr) {
        // The push keeps what the property sets from reaching the shapes that come after. The
        // callback then puts the property's coordinates, normals, materials and bindings into the
        // state, where dataInEffect finds them.
        state->push();
        property->callback(action);
    }
    const DataInEffect data = dataInEffect(state);
    // Kept apart from `check`, which the branches below replace as a whole; counts put there
    // earlier would be lost.
    DrawnPrimitives drawn;

    if (shape->isOfType(SoIndexedShape::getClassTypeId())) {
        check = indexedShape(data, static_cast<SoIndexedShape*>(shape), drawn);
    } else if (shape->isOfType(SoNonIndexedShape::getClassTypeId())) {
        check = nonIndexedShape(data, static_cast<SoNonIndexedShape*>(shape), drawn);
    } else {
        check = nurbsShape(state, data, shape, drawn);
    }
    // Marker sets are kinds of point set, so their points have been checked by now. The markers
    // are looked at only if those were in order, which keeps the earlier message.
    if (check.problem.empty() && shape->isOfType(SoMarkerSet::getClassTypeId())) {
        check.problem = markersProblem(static_cast<SoMarkerSet*>(shape)->markerIndex);
    } else if (check.problem.empty() && shape->isOfType(SoIndexedMarkerSet::getClassTypeId())) {
        check.problem = markersProblem(static_cast<SoIndexedMarkerSet*>(shape)->markerIndex);
    }
    check.drawn = drawn;
    // Undoes the push above on the same condition. There must be no return between the two, or the
    // state would stay one level too deep for the rest of the traversal.
    if (property != nullptr) {
        state->pop();
    }
    return check;
}
