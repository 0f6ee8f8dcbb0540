#ifndef GLUTWIN_INTERNAL_VIEWPOINTCAMERA_H
#define GLUTWIN_INTERNAL_VIEWPOINTCAMERA_H

#include <Inventor/lists/SoPathList.h>

#include <string>

class SbBox3f;
class SoCamera;
class SoNode;
class SoPerspectiveCamera;

namespace glutwin {

// The VRML Viewpoints of a scene, and the camera fields that look as each of
// them does. A Viewpoint is no SoCamera: a search for cameras passes it by,
// and its position and orientation are in the coordinates of the Transforms
// above it. It holds the paths it found, and with them the scene's nodes.
class ViewpointCamera {
public:
    // The Viewpoints below scene, in the order of the file; none for null.
    void find(SoNode* scene);
    int count() const;
    // The Viewpoint's description, or "Viewpoint N" (counted from 1) when it
    // has none.
    std::string label(int index) const;
    // Sets camera to look from Viewpoint index as the world sees it (every
    // transform above it applied), with its field of view for a viewport of
    // aspectRatio. The focal point, about which the examiner turns, is where
    // the line of sight passes the centre of sceneBox.
    void lookThrough(int index, SoPerspectiveCamera& camera, float aspectRatio, const SbBox3f& sceneBox) const;

private:
    SoPathList paths;
};

// The height angle that shows VRML's fieldOfView, which is the smaller of the
// view's two angles: the vertical one when the view is wider than tall, the
// horizontal one otherwise.
float heightAngleFor(float fieldOfView, float aspectRatio);
// Keeps a perspective camera's smaller angle as it is while its view changes
// to aspectRatio (other cameras only take the new ratio): a Viewpoint's field
// of view then holds in any window.
void keepFieldOfView(SoCamera& camera, float aspectRatio);

}

#endif
