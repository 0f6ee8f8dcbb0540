#ifndef APPS_SCENE_VIEWER_IMPORT_MODELVIEWPOINT_H
#define APPS_SCENE_VIEWER_IMPORT_MODELVIEWPOINT_H

struct aiCamera;
class SoVRMLViewpoint;

// A model's camera as a VRML Viewpoint, which the viewer lists in its
// Viewpoints menu and starts from when it is the first (an Inventor camera
// in the scene would be driven as it is instead, and never listed): its
// position, its direction and up vector as the orientation that turns
// Inventor's view (down -z, y up) on to them, its field of view as the
// smaller of the two angles its horizontal one and its aspect ratio make,
// its name as the description. In the coordinates of the camera's node,
// under whose separator it goes. Not referenced.
SoVRMLViewpoint* modelViewpoint(const aiCamera& camera);

#endif
