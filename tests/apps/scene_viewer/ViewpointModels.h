#ifndef TESTS_APPS_SCENE_VIEWER_VIEWPOINTMODELS_H
#define TESTS_APPS_SCENE_VIEWER_VIEWPOINTMODELS_H

#include <Inventor/SbLinear.h>

#include <string>
#include <vector>

// VRML 2.0 files with Viewpoints, written the way exports write them, and the
// numbers they were written from, so that a test can work out what each
// Viewpoint shows. Every model holds a red box of size 1 (the marker) and
// a blue box of size 1 elsewhere; the headlight lights them.

// A Viewpoint as the file states it, and the Transform it stands in (the
// identity for one at the top level).
struct ModelViewpoint {
    SbVec3f position;
    SbRotation orientation;
    float fieldOfView;
    // Empty: the file gives none.
    std::string description;
    SbVec3f translation{0.0f, 0.0f, 0.0f};
    SbRotation rotation = SbRotation::identity();

    // Where the world sees it, worked out as VRML defines a Transform:
    // rotated, then translated; turned by its own orientation first.
    SbVec3f worldPosition() const;
    SbRotation worldOrientation() const;
};

struct ViewpointModel {
    std::string name;
    std::string text;
    SbVec3f marker;
    SbVec3f blueBox;
    std::vector<ModelViewpoint> viewpoints;
};

// A Viewpoint at the top level that sees the marker right of the middle and
// the blue box not at all, where a view of everything would show both.
ViewpointModel offCentreViewpoint();
// A Viewpoint inside a turned and moved Transform that sees the marker; the
// Viewpoint's numbers taken without the Transform look at the blue box.
ViewpointModel viewpointInTransform();
// Three Viewpoints: "Front" sees both boxes (the marker on the left), the
// second has no description and sees the marker alone, "Right side" sees the
// blue box alone.
ViewpointModel severalViewpoints();
// A Viewpoint that looks away from both boxes.
ViewpointModel viewpointLookingAway();

#endif
