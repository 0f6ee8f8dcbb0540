/*
 * Keeps each seed scene as a string literal and hands them all out through one table, which pairs
 * a literal with its name and format. The literals are raw strings that end only at the seed
 * delimiter, so quotes, backslashes and parentheses stand in them just as the scene file has them.
 * Each header line follows the opening delimiter at once, because a line break there would push
 * the header off the file's first line. A new literal becomes a seed only when it is also listed
 * in the table.
 */
#include "SeedScenes.h"

namespace {

using Format = SeedScene::Format;

// Translations add up within a Separator, so the solids stand at x = 0, 3, 6 and 9. With widths of
// 2, 3, 2 and 1 they cover -1 to 1, 1.5 to 4.5, 5 to 7 and 8.5 to 9.5, and none touches the next.
const char* const shapes = R"seed(#Inventor V2.1 ascii
# The four solids, each with its parts named.
Separator {
    Material { diffuseColor 0.8 0.2 0.2 }
    Cube { width 2 height 1 depth 0.5 }
    Translation { translation 3 0 0 }
    Sphere { radius 1.5 }
    Translation { translation 3 0 0 }
    Cone { parts (SIDES | BOTTOM) bottomRadius 1 height 2 }
    Translation { translation 3 0 0 }
    Cylinder { parts ALL radius 0.5 height 2 }
}
)seed";

// Points 0 to 3 are a square at z = 0 and points 4 to 7 the same square at z = 1. The sets without
// indices take points in order: numVertices [ 4, 4 ] uses 4 + 4 = 8, and the mesh 2 x 4 = 8, which
// is all there are. In the indexed sets -1 ends a line, face or strip, and the highest index is 7.
// Removing a point would leave several of these shapes reaching past the end.
const char* const vertexSets = R"seed(#Inventor V2.1 ascii
Separator {
    Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 0 0 1, 1 0 1, 1 1 1, 0 1 1 ] }
    PointSet { startIndex 0 numPoints 8 }
    LineSet { startIndex 0 numVertices [ 4, 4 ] }
    IndexedLineSet { coordIndex [ 0, 1, 2, 3, 0, -1, 4, 5, 6, 7, -1 ] }
    FaceSet { startIndex 0 numVertices [ 4, 4 ] }
    IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 4, 5, 6, -1, 1, 5, 6, 2, -1 ] }
    TriangleStripSet { startIndex 0 numVertices [ 4, 4 ] }
    IndexedTriangleStripSet { coordIndex [ 0, 1, 3, 2, -1, 4, 5, 7, 6, -1 ] }
    QuadMesh { startIndex 0 verticesPerColumn 2 verticesPerRow 4 }
    MarkerSet { startIndex 0 numPoints 4 markerIndex [ 0, 1, 2 ] }
    IndexedMarkerSet { coordIndex [ 4, 5, 6 ] markerIndex 3 }
    IndexedPointSet { coordIndex [ 0, 2, 4, 6 ] }
}
)seed";

// The index lists must stay in step. The first face set has three faces (0 1 2 3, 0 1 4 and 2 3
// 4), so materialIndex has three entries, one for each face, while the normal and texture indices
// go by vertex and repeat each -1 at the same place as coordIndex. The bindings then change for
// the shapes that follow: the line set's five vertices match five packed colours and five texture
// points. The last face set brings its own three vertices and colours in its VertexProperty.
const char* const bindings = R"seed(#Inventor V2.1 ascii
Separator {
    ShapeHints { vertexOrdering COUNTERCLOCKWISE shapeType SOLID faceType CONVEX creaseAngle 0.5 }
    Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] transparency [ 0, 0.5, 0.2 ] }
    MaterialBinding { value PER_FACE_INDEXED }
    Normal { vector [ 0 0 1, 0 1 0, 1 0 0 ] }
    NormalBinding { value PER_VERTEX_INDEXED }
    TextureCoordinate2 { point [ 0 0, 1 0, 1 1, 0 1 ] }
    TextureCoordinateBinding { value PER_VERTEX_INDEXED }
    Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 0.5 0.5 1 ] }
    IndexedFaceSet {
        coordIndex [ 0, 1, 2, 3, -1, 0, 1, 4, -1, 2, 3, 4, -1 ]
        materialIndex [ 0, 1, 2 ]
        normalIndex [ 0, 0, 0, 0, -1, 1, 1, 1, -1, 2, 2, 2, -1 ]
        textureCoordIndex [ 0, 1, 2, 3, -1, 0, 1, 2, -1, 2, 3, 0, -1 ]
    }
    BaseColor { rgb [ 1 1 0, 0 1 1 ] }
    MaterialBinding { value PER_PART }
    Cylinder { }
    PackedColor { orderedRGBA [ 0xff0000ff, 0x00ff0080, 0x0000ffff, 0xffff00ff, 0x00ffffff ] }
    MaterialBinding { value PER_VERTEX }
    NormalBinding { value OVERALL }
    TextureCoordinateBinding { value PER_VERTEX }
    TextureCoordinate2 { point [ 0 0, 1 0, 1 1, 0 1, 0.5 0.5 ] }
    LineSet { numVertices 5 }
    IndexedFaceSet {
        vertexProperty VertexProperty {
            vertex [ 0 0 2, 1 0 2, 1 1 2 ]
            normal [ 0 0 1 ]
            texCoord [ 0 0, 1 0, 1 1 ]
            orderedRGBA [ 0xffffffff, 0x808080ff, 0x000000ff ]
            normalBinding OVERALL
            materialBinding PER_VERTEX
        }
        coordIndex [ 0, 1, 2, -1 ]
    }
}
)seed";

// A knot vector's length is the number of control points plus the order. The first surface has 3
// points and 6 knots each way, so order 3, and uses all 3 x 3 = 9 points. The indexed surface
// takes 3 x 2 = 6 indices, and its 4 v knots give order 2. The curves have 8 - 4 = 4, 6 - 3 = 3
// and 6 - 4 = 2. The linear profile closes its square by repeating the first point as index 4.
// Coordinate4 adds a weight to each point for the last curve.
const char* const nurbs = R"seed(#Inventor V2.1 ascii
Separator {
    Complexity { type OBJECT_SPACE value 0.4 }
    Coordinate3 { point [ -1 -1 0, 0 -1 1, 1 -1 0, -1 0 1, 0 0 2, 1 0 1, -1 1 0, 0 1 1, 1 1 0 ] }
    NurbsSurface {
        numUControlPoints 3 numVControlPoints 3
        uKnotVector [ 0, 0, 0, 1, 1, 1 ] vKnotVector [ 0, 0, 0, 1, 1, 1 ]
    }
    ProfileCoordinate2 { point [ 0.2 0.2, 0.8 0.2, 0.8 0.8, 0.2 0.8, 0.2 0.2 ] }
    LinearProfile { index [ 0, 1, 2, 3, 4 ] linkage START_NEW }
    NurbsProfile { index [ 0, 1, 2 ] knotVector [ 0, 0, 0, 1, 1, 1 ] linkage ADD_TO_CURRENT }
    IndexedNurbsSurface {
        numUControlPoints 3 numVControlPoints 2
        coordIndex [ 0, 1, 2, 3, 4, 5 ]
        uKnotVector [ 0, 0, 0, 1, 1, 1 ] vKnotVector [ 0, 0, 1, 1 ]
    }
    Translation { translation 0 0 3 }
    NurbsCurve { numControlPoints 4 knotVector [ 0, 0, 0, 0, 1, 1, 1, 1 ] }
    IndexedNurbsCurve { numControlPoints 3 coordIndex [ 6, 7, 8 ] knotVector [ 0, 0, 0, 1, 1, 1 ] }
    Coordinate4 { point [ 0 0 0 1, 1 0 0 0.5, 1 1 0 1, 0 1 0 0.5 ] }
    NurbsCurve { numControlPoints 4 knotVector [ 0, 0, 1, 2, 3, 3 ] }
}
)seed";

// The backslashes in Info are Inventor's own escapes, which the raw string passes on untouched:
// the field's value has plain quotes around the word quoted and a single backslash. A field of
// many values may drop its brackets when it holds just one, as Text3's string does. AsciiText's
// width has one entry for each of its two strings.
const char* const text = R"seed(#Inventor V2.1 ascii
Separator {
    Font { name "Sans" size 2 }
    Text2 { string [ "two", "lines" ] justification CENTER spacing 1.5 }
    FontStyle { family SERIF style BOLD size 1 }
    Text3 { string "solid text" parts ALL justification RIGHT }
    AsciiText { string [ "ascii", "text" ] width [ 4, 0 ] justification LEFT }
    Info { string "a \"quoted\" string, with an escaped \\ backslash" }
    Label { label "labelled" }
}
)seed";

// An inline image gives width, height and components, then one number for each pixel: 2 2 3 needs
// 2 x 2 = 4 numbers of three bytes, and 1 1 4 needs one of four bytes. The sizes and the pixel
// count must change together. TextureUnit holds for the nodes after it, so the return to unit 0
// keeps the later textures off unit 1.
const char* const textures = R"seed(#Inventor V2.1 ascii
Separator {
    Texture2 { filename "missing.png" wrapS CLAMP model DECAL }
    Texture2Transform { translation 0.5 0 rotation 0.3 scaleFactor 2 2 center 0.5 0.5 }
    TextureCoordinatePlane { directionS 1 0 0 directionT 0 1 0 }
    Cube { }
    Texture2 { image 2 2 3 0xff0000 0x00ff00 0x0000ff 0xffffff }
    TextureCoordinateEnvironment { }
    Sphere { }
    TextureCoordinateDefault { }
    TextureUnit { unit 1 }
    Texture2 { image 1 1 4 0x80808080 }
    TextureUnit { unit 0 }
    Texture3 { filenames [ "missing0.png", "missing1.png" ] }
    Image { filename "missing.png" }
    Cone { }
}
)seed";

// Children count from 0, so whichChild 1 picks the Cone. The LOD's two distances divide its three
// children. The Array makes 3 x 2 x 1 = 6 cubes, centred at x = -2, 0 and 2 and y = -1 and 1.
// MultipleCopy takes 16 numbers for each copy: the first matrix is the identity, and the second
// has 3 0 0 1 as its last row, which moves that copy by 3 along x.
const char* const grouping = R"seed(#Inventor V2.1 ascii
Separator {
    renderCaching ON
    Group { Cube { } }
    Switch { whichChild 1 Sphere { } Cone { } Cube { } }
    LOD { range [ 5, 10 ] Cube { } Sphere { } Cone { } }
    LevelOfDetail { screenArea [ 1000, 100 ] Cube { } Sphere { } }
    TransformSeparator { Translation { translation 1 0 0 } Cube { } }
    Annotation { Sphere { } }
    WWWAnchor { name "http://example.org/missing.wrl" description "an anchor" Cone { } }
    Selection { policy TOGGLE Cylinder { } }
    Array { numElements1 3 numElements2 2 numElements3 1 separation1 2 0 0 separation2 0 2 0 origin CENTER Cube { } }
    MultipleCopy { matrix [ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1, 1 0 0 0 0 1 0 0 0 0 1 0 3 0 0 1 ] Sphere { } }
    PathSwitch { Cube { } }
    LocateHighlight { color 1 1 0 Cube { } }
}
)seed";

// Every node before the Cube adds to one matrix, so their order matters. Rotations are an axis and
// an angle in radians: 0 0 1 1.57 is about a quarter turn around z. The MatrixTransform has 0 0 1
// 1 as its last row, a move by 1 along z. ResetTransform then clears what has gathered, so the
// Sphere is back at the origin.
const char* const transforms = R"seed(#Inventor V2.1 ascii
Separator {
    Units { units CENTIMETERS }
    Transform { translation 1 2 3 rotation 0 1 0 0.5 scaleFactor 2 2 2 scaleOrientation 1 0 0 0.1 center 0 1 0 }
    Translation { translation -1 0 0 }
    Rotation { rotation 0 0 1 1.57 }
    RotationXYZ { axis Y angle 0.3 }
    Scale { scaleFactor 0.5 1 2 }
    MatrixTransform { matrix 1 0 0 0 0 1 0 0 0 0 1 0 0 0 1 1 }
    AntiSquish { sizing AVERAGE_DIMENSION }
    SurroundScale { numNodesUpToContainer 1 numNodesUpToReset 2 }
    Cube { }
    ResetTransform { whatToReset TRANSFORM }
    Sphere { }
}
)seed";

// Nodes that connect their own fields to engines inside them: Coin writes
// each with a USE of itself inside its own DEF, which the viewer refuses, so
// they are seeds only as written here.
const char* const animated = R"seed(#Inventor V2.1 ascii
Separator {
    Blinker { speed 2 on TRUE Cube { } Sphere { } }
    Rotor { rotation 0 1 0 0 speed 0.5 on TRUE }
    Pendulum { rotation0 0 0 1 -0.5 rotation1 0 0 1 0.5 speed 1 }
    Shuttle { translation0 0 0 0 translation1 1 0 0 speed 1 }
    Cube { }
}
)seed";

// Properties act on what comes after them, so the Cube stands last, and the second LightModel
// replaces the first for it. The line pattern 0xf0f0 is 16 bits, four on and four off, twice. The
// clip plane is a normal and a distance: 1 0 0 -2 keeps x >= -2, and so the whole default Cube,
// which spans -1 to 1.
const char* const camerasAndLights = R"seed(#Inventor V2.1 ascii
Separator {
    PerspectiveCamera { position 0 0 10 orientation 0 1 0 0 nearDistance 1 farDistance 100 heightAngle 0.7 }
    OrthographicCamera { position 0 0 10 height 8 viewportMapping LEAVE_ALONE }
    Environment { ambientIntensity 0.3 fogType HAZE fogColor 0.5 0.5 0.5 }
    LightModel { model BASE_COLOR }
    LightModel { model PHONG }
    DirectionalLight { direction 0 -1 -1 intensity 0.8 }
    PointLight { location 2 2 2 color 1 1 0.8 }
    SpotLight { location 0 5 0 direction 0 -1 0 cutOffAngle 0.5 dropOffRate 0.2 }
    DrawStyle { style LINES lineWidth 2 linePattern 0xf0f0 pointSize 3 }
    Complexity { value 0.8 textureQuality 0.5 }
    PolygonOffset { factor 1 units 1 }
    ClipPlane { plane 1 0 0 -2 }
    PickStyle { style BOUNDING_BOX }
    DepthBuffer { test TRUE function LEQUAL }
    TransparencyType { value SORTED_OBJECT_BLEND }
    AlphaTest { function GREATER value 0.5 }
    Cube { }
}
)seed";

// In a NodeKitListPart the container must be of the type that containerTypeName gives, and its
// children of a type in childTypeNames: here a Group with a SeparatorKit, and a Switch with a
// CameraKit. Change the names and the nodes together. The Switch needs whichChild 0 to make its
// only camera the active one.
const char* const nodekits = R"seed(#Inventor V2.1 ascii
Separator {
    ShapeKit {
        appearance AppearanceKit { material Material { diffuseColor 0 0 1 } }
        transform Transform { translation 1 0 0 }
        shape Cone { }
    }
    SeparatorKit {
        childList NodeKitListPart {
            containerTypeName "Group"
            childTypeNames "SeparatorKit"
            containerNode Group { SeparatorKit { } }
        }
    }
    SceneKit {
        cameraList NodeKitListPart {
            containerTypeName "Switch"
            childTypeNames "CameraKit"
            containerNode Switch { whichChild 0 CameraKit { camera PerspectiveCamera { position 0 0 5 } } }
        }
    }
    LightKit { light PointLight { location 1 1 1 } }
    WrapperKit { contents Group { Sphere { } } }
    Translate1Dragger { translation 2 0 0 }
    TrackballManip { }
}
)seed";

// In "0 = Engine { ... } . output" the value before the sign is the field's own, and the engine's
// output then drives it. Clock is defined in the Switch and used in the Translation, so the Switch
// must come first. The counter runs from 0 to 2 to match three children. With a = 0.5 the
// Calculator gives (0.5, 2, 0), and halfway between 0 and 3.14 the rotation is 1.57.
const char* const engines = R"seed(#Inventor V2.1 ascii
# Engines feed fields; an engine is named where it is first used.
Separator {
    Switch {
        whichChild 0 = TimeCounter { min 0 max 2 frequency 1 timeIn 0 = DEF Clock ElapsedTime { speed 2 } . timeOut }
            . output
        Cube { } Sphere { } Cone { }
    }
    Translation {
        translation 0 0 0 = Calculator { a 0 = USE Clock . timeOut b 2 expression "oA = vec3f(a, b, 0)" } . oA
    }
    RotationXYZ {
        axis Z
        angle 0 = InterpolateFloat { input0 0 input1 3.14 alpha 0.5 } . output
    }
    Scale {
        scaleFactor 1 1 1 = ComposeVec3f { x 1 y 2 z 3 } . vector
    }
    Cube { }
}
)seed";

// One Cube node is drawn seven times: once in Part, once by USE Part, once in the small Separator,
// twice in Twice and twice more by USE Twice. A USE must come after its DEF, and none stands
// inside the node it names, so the graph has no cycle.
const char* const sharing = R"seed(#Inventor V2.1 ascii
Separator {
    DEF Part Separator {
        DEF Red Material { diffuseColor 1 0 0 }
        DEF Box Cube { width 0.5 }
    }
    Translation { translation 2 0 0 }
    USE Part
    Separator { USE Red Translation { translation 0 2 0 } USE Box }
    DEF Twice Group { USE Box USE Box }
    USE Twice
}
)seed";

// The Cube gives the scene a shape of its own that does not depend on the File node. Keep the name
// one that no file in the working folder has, or the seed would read that file too.
const char* const includes = R"seed(#Inventor V2.1 ascii
Separator {
    File { name "missing.iv" }
    Cube { }
}
)seed";

// Coin's binary writer loses the unknown nodes' field descriptions and the
// type of engines that have one: these stay text.
const char* const unknownsAndGates = R"seed(#Inventor V2.1 ascii
Separator {
    ExtraShape {
        fields [ SFFloat size, MFVec3f points, SFNode part ]
        size 2
        points [ 0 0 0, 1 1 1 ]
        part Cube { }
    }
    CustomGroup {
        fields [ SFBool enabled ]
        enabled TRUE
        Sphere { }
    }
    Material {
        diffuseColor 1 0 0 = Gate { type "MFColor" input 0 1 0 enable TRUE } . output
    }
    Info {
        string "" = Concatenate { type "MFString" input0 "a" input1 "b" } . output
    }
    Cube { }
}
)seed";

// The moves add up, so the Sphere stands at x = 3 and the Cone at x = 6, along with all that
// follows. The inner Separator's four points serve a face, its diagonal from 0 to 2, and a point
// set whose numPoints must not exceed 4. USE Red relies on the DEF above it.
const char* const vrml1 = R"seed(#VRML V1.0 ascii
Separator {
    Info { string "a VRML 1.0 world" }
    PerspectiveCamera { position 0 0 8 }
    DirectionalLight { direction 0 0 -1 }
    ShapeHints { vertexOrdering COUNTERCLOCKWISE }
    DEF Red Material { diffuseColor 1 0 0 }
    Cube { }
    Translation { translation 3 0 0 }
    Sphere { radius 1 }
    Transform { translation 3 0 0 }
    Cone { parts ALL }
    Separator {
        Texture2 { filename "missing.gif" }
        Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }
        IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] }
        IndexedLineSet { coordIndex [ 0, 2, -1 ] }
        PointSet { numPoints 4 }
    }
    Switch { whichChild 0 Cylinder { } }
    LOD { range [ 10 ] USE Red Cube { } Sphere { } }
    FontStyle { family SANS style ITALIC }
    AsciiText { string "hello" }
    WWWAnchor { name "missing.wrl" Cube { } }
    WWWInline { name "missing.wrl" bboxSize 1 1 1 }
}
)seed";

// A nested Transform moves relative to its parent: the solids stand at x = -4, -2, 0 and 2. The
// face set's two triangles, 0 1 2 and 0 2 3, make one square, and since colours and normals go by
// face there are two of each. The grid needs 3 x 2 = 6 heights, and the Extrusion one scale for
// each of its three spine points. Corners is defined in the face set, so the shapes that reuse it
// must come later.
const char* const vrml2Shapes = R"seed(#VRML V2.0 utf8
# Every geometry node, each in its own shape.
WorldInfo { title "seed" info [ "shapes" ] }
NavigationInfo { type [ "EXAMINE", "ANY" ] headlight TRUE }
Viewpoint { position 0 0 12 description "front" }
Background { skyColor [ 0 0 0.2 ] }
Transform {
    translation -4 0 0
    children [
        Shape {
            appearance Appearance {
                material Material { diffuseColor 1 0 0 shininess 0.5 }
                texture ImageTexture { url "missing.png" repeatS FALSE }
                textureTransform TextureTransform { scale 2 2 }
            }
            geometry Box { size 1 2 1 }
        }
        Transform { translation 2 0 0 children Shape { geometry Sphere { radius 0.5 } } }
        Transform { translation 4 0 0 children Shape { geometry Cone { bottom FALSE } } }
        Transform { translation 6 0 0 children Shape { geometry Cylinder { top FALSE } } }
    ]
}
Shape {
    appearance Appearance { texture PixelTexture { image 2 1 3 0xff0000 0x0000ff } }
    geometry IndexedFaceSet {
        coord DEF Corners Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }
        color Color { color [ 1 0 0, 0 1 0 ] }
        colorPerVertex FALSE
        normal Normal { vector [ 0 0 1, 0 0 1 ] }
        normalPerVertex FALSE
        texCoord TextureCoordinate { point [ 0 0, 1 0, 1 1, 0 1 ] }
        coordIndex [ 0, 1, 2, -1, 0, 2, 3, -1 ]
        colorIndex [ 0, 1 ]
        solid FALSE
    }
}
Shape { geometry IndexedLineSet { coord USE Corners coordIndex [ 0, 1, 2, 3, 0, -1 ] } }
Shape { geometry PointSet { coord USE Corners } }
Shape {
    geometry ElevationGrid {
        xDimension 3 zDimension 2 xSpacing 1 zSpacing 1
        height [ 0, 1, 0, 1, 2, 1 ]
    }
}
Shape {
    geometry Extrusion {
        crossSection [ 1 1, 1 -1, -1 -1, -1 1, 1 1 ]
        spine [ 0 0 0, 0 1 0, 0 2 1 ]
        scale [ 1 1, 0.5 0.5, 0.2 0.2 ]
    }
}
Shape {
    geometry Text {
        string [ "VRML", "text" ]
        fontStyle FontStyle { family "SERIF" justify "MIDDLE" size 1 }
        length [ 3 ]
    }
}
)seed";

// whichChoice 0 shows the Box; VRML 2.0's default of -1 would show no choice at all. One LOD range
// divides two levels: the Cone nearer than 10, the Box beyond. A single child may stand without
// brackets, as in the Billboard. No ROUTE leads from the sensors here.
const char* const vrml2Grouping = R"seed(#VRML V2.0 utf8
DEF Lit PointLight { location 0 5 5 }
DirectionalLight { direction 0 -1 0 }
SpotLight { location 0 5 0 direction 0 -1 0 }
Fog { color 0.5 0.5 0.5 visibilityRange 50 }
Group {
    children [
        Switch { whichChoice 0 choice [ Shape { geometry Box { } } Shape { geometry Sphere { } } ] }
        LOD { range [ 10 ] level [ Shape { geometry Cone { } } Shape { geometry Box { } } ] }
        Billboard { axisOfRotation 0 1 0 children Shape { geometry Box { size 1 1 0.1 } } }
        Collision { collide FALSE children Shape { geometry Sphere { } } }
        Anchor { url "missing.wrl" description "elsewhere" children Shape { geometry Cylinder { } } }
        Inline { url "missing.wrl" bboxSize 1 1 1 }
        Sound { source AudioClip { url "missing.wav" } }
        TouchSensor { }
        PlaneSensor { }
        ProximitySensor { size 10 10 10 }
        VisibilitySensor { }
    ]
}
)seed";

// A PROTO must come before its first use. The first Ball sets radius 2 and green; the second takes
// the defaults, radius 1 and red, which IS passes to the nodes inside. Each interpolator needs as
// many values as keys. One second into the Timer's four the fraction is 0.25: Turn is halfway
// between its keys 0 and 0.5 and gives 1.57 around y, and Slide gives 0.25 0 0.
const char* const vrml2Protos = R"seed(#VRML V2.0 utf8
PROTO Ball [
    field SFFloat radius 1
    exposedField SFColor colour 1 0 0
    eventIn SFFloat set_radius
] {
    Shape {
        appearance Appearance { material Material { diffuseColor IS colour } }
        geometry Sphere { radius IS radius }
    }
}
Ball { radius 2 colour 0 1 0 }
Transform { translation 4 0 0 children Ball { } }
DEF Turning Transform { children Shape { geometry Box { } } }
DEF Timer TimeSensor { cycleInterval 4 loop TRUE }
DEF Turn OrientationInterpolator { key [ 0, 0.5, 1 ] keyValue [ 0 1 0 0, 0 1 0 3.14, 0 1 0 6.28 ] }
DEF Slide PositionInterpolator { key [ 0, 1 ] keyValue [ 0 0 0, 1 0 0 ] }
DEF Shade ColorInterpolator { key [ 0, 1 ] keyValue [ 1 0 0, 0 0 1 ] }
DEF Grow ScalarInterpolator { key [ 0, 1 ] keyValue [ 1, 2 ] }
ROUTE Timer.fraction_changed TO Turn.set_fraction
ROUTE Turn.value_changed TO Turning.set_rotation
ROUTE Timer.fraction_changed TO Slide.set_fraction
ROUTE Slide.value_changed TO Turning.set_translation
)seed";

// Names must differ, since each becomes a file's name. The format must agree with the literal's
// header line, and inventorText marks the two scenes whose comments say why they stay as text. The
// entries only point to the literals, which last as long as the program.
const std::vector<SeedScene> scenes = {
    {"shapes", Format::inventor, shapes},
    {"vertex_sets", Format::inventor, vertexSets},
    {"bindings", Format::inventor, bindings},
    {"nurbs", Format::inventor, nurbs},
    {"text", Format::inventor, text},
    {"textures", Format::inventor, textures},
    {"grouping", Format::inventor, grouping},
    {"transforms", Format::inventor, transforms},
    {"animated", Format::inventorText, animated},
    {"cameras_lights", Format::inventor, camerasAndLights},
    {"nodekits", Format::inventor, nodekits},
    {"engines", Format::inventor, engines},
    {"sharing", Format::inventor, sharing},
    {"includes", Format::inventor, includes},
    {"unknowns_gates", Format::inventorText, unknownsAndGates},
    {"vrml1", Format::vrml1, vrml1},
    {"vrml2_shapes", Format::vrml2, vrml2Shapes},
    {"vrml2_grouping", Format::vrml2, vrml2Grouping},
    {"vrml2_protos", Format::vrml2, vrml2Protos},
};

} // namespace

// Gives a reference to the one table, with no copy, valid until the program ends. Call it only
// once main() has begun: the vector is filled during static initialisation, whose order between
// source files is not fixed.
const std::vector<SeedScene>& seedScenes()
{
    return scenes;
}
