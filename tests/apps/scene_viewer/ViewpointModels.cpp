/*
 * Writes VRML 2.0 texts with a red marker box, a blue box and one or more Viewpoints, and returns
 * each text together with the values it was written from. The public functions choose positions
 * and angles; model puts the nodes in order through the small text helpers. worldPosition and
 * worldOrientation work out the same placement in numbers, so their order of turning and moving
 * must match the Transform that model writes.
 */
#include "ViewpointModels.h"

#include <cmath>
#include <sstream>

namespace {

std::string vector(const SbVec3f& v)
{
    std::ostringstream text;
    text << v[0] << ' ' << v[1] << ' ' << v[2];
    return text.str();
}

// VRML wants an axis and an angle in radians, so the quaternion is converted first.
std::string rotation(const SbRotation& r)
{
    SbVec3f axis;
    float angle = 0.0f;
    r.getValue(axis, angle);
    std::ostringstream text;
    // Nine significant digits bring a float back unchanged; the stream's default of six may not.
    text.precision(9);
    text << axis[0] << ' ' << axis[1] << ' ' << axis[2] << ' ' << angle;
    return text.str();
}

std::string box(const SbVec3f& at, const char* colour)
{
    return "Transform { translation " + vector(at)
        + "\n  children Shape {\n"
          "    appearance Appearance { material Material { diffuseColor "
        + colour
        + " } }\n"
          "    geometry Box { size 1 1 1 } } }\n";
}

std::string viewpointNode(const ModelViewpoint& viewpoint)
{
    std::ostringstream text;
    text.precision(9);
    text << "Viewpoint { position " << vector(viewpoint.position) << " orientation " << rotation(viewpoint.orientation)
         << " fieldOfView " << viewpoint.fieldOfView;
    // An empty description leaves the field out altogether rather than writing an empty string.
    if (!viewpoint.description.empty()) {
        text << " description \"" << viewpoint.description << '"';
    }
    text << " }\n";
    return text.str();
}

bool atTopLevel(const ModelViewpoint& viewpoint)
{
    // The comparison is exact: the slightest move or turn puts the Viewpoint inside a Transform.
    return viewpoint.translation == SbVec3f(0.0f, 0.0f, 0.0f) && viewpoint.rotation == SbRotation::identity();
}

// The Viewpoints come first, as exports put them: a Viewpoint binds before
// the geometry is read.
ViewpointModel model(const std::string& name, const SbVec3f& marker, const SbVec3f& blueBox,
                     const std::vector<ModelViewpoint>& viewpoints)
{
    std::string text = "#VRML V2.0 utf8\n\n";
    for (const ModelViewpoint& viewpoint : viewpoints) {
        if (atTopLevel(viewpoint)) {
            text += viewpointNode(viewpoint);
        } else {
            text += "Transform { translation " + vector(viewpoint.translation) + " rotation "
                + rotation(viewpoint.rotation) + "\n  children [ " + viewpointNode(viewpoint) + "  ] }\n";
        }
    }
    text += box(marker, "1 0 0") + box(blueBox, "0 0 1");
    return {name, text, marker, blueBox, viewpoints};
}

const float quarterTurn = static_cast<float>(M_PI / 2.0);

}

SbVec3f ModelViewpoint::worldPosition() const
{
    SbVec3f turned;
    // A Transform turns its children before it moves them, so the translation is added last. In
    // viewpointInTransform, (0, 2, 12) turns to about (5.75, 2, 10.53) and ends at (15.75, 2,
    // 6.53).
    rotation.multVec(position, turned);
    return turned + translation;
}

SbRotation ModelViewpoint::worldOrientation() const
{
    // In Inventor's product the left rotation applies first: the camera's own, then the
    // Transform's.
    return orientation * rotation;
}

ViewpointModel offCentreViewpoint()
{
    ModelViewpoint viewpoint{{1.0f, 0.5f, 9.0f}, SbRotation::identity(), 0.7f, "Off centre"};
    return model("off_centre", {4.0f, 1.0f, 0.0f}, {-6.0f, 0.0f, 0.0f}, {viewpoint});
}

ViewpointModel viewpointInTransform()
{
    ModelViewpoint viewpoint{{0.0f, 2.0f, 12.0f}, SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), -0.15f), 0.6f, ""};
    viewpoint.translation.setValue(10.0f, 0.0f, -4.0f);
    viewpoint.rotation.setValue(SbVec3f(0.0f, 1.0f, 0.0f), 0.5f);
    return model("in_transform", {9.5f, 0.5f, -3.5f}, {0.0f, 0.0f, 0.0f}, {viewpoint});
}

ViewpointModel severalViewpoints()
{
    const ModelViewpoint front{{1.5f, 0.0f, 10.0f}, SbRotation::identity(), 0.785398f, "Front"};
    // A camera looks along -z, so a quarter turn of -90 degrees about y faces it along +x, towards
    // both boxes; the right one, turned the other way, looks along -x. Each stands 10 units from
    // the centre of the box nearest to it.
    const ModelViewpoint left{{-10.0f, 0.0f, 0.0f}, SbRotation(SbVec3f(0.0f, 1.0f, 0.0f), -quarterTurn), 0.5f, ""};
    const ModelViewpoint right{
        {13.0f, 0.0f, 0.0f}, SbRotation(SbVec3f(0.0f, 1.0f, 0.0f), quarterTurn), 0.5f, "Right side"};
    return model("several", {0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {front, left, right});
}

ViewpointModel viewpointLookingAway()
{
    // From z = 10 the half turn faces the camera along +z, which leaves both boxes, at z = 0 and z
    // = 3, behind it.
    ModelViewpoint away{
        {0.0f, 0.0f, 10.0f}, SbRotation(SbVec3f(0.0f, 1.0f, 0.0f), static_cast<float>(M_PI)), 0.785398f, ""};
    return model("looking_away", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.0f}, {away});
}
