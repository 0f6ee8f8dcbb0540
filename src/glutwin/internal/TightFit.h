#ifndef GLUTWIN_INTERNAL_TIGHTFIT_H
#define GLUTWIN_INTERNAL_TIGHTFIT_H

class SbBox3f;
class SbVec3f;
class SbViewVolume;
class SoCamera;

namespace glutwin {

// The camera's view volume as Coin draws it in a viewport of aspectRatio:
// with the default viewport mapping, a viewport taller than wide widens it
// by the inverse of its aspect ratio, which getViewVolume leaves out.
SbViewVolume viewVolumeAsDrawn(const SoCamera& camera, float aspectRatio);

// The share of the picture's limiting side that a fitted box fills.
constexpr float fittedShare = 0.9f;

// Whether the box, in the coordinates of the camera's place in the graph,
// lies wholly outside what the camera drawn in a viewport of aspectRatio
// sees: behind it, or beyond one side of its view. In double: a camera a
// few units off a model 1e30 out stands on it in floats. A camera inside
// the box sees some of it.
bool missesBox(const SoCamera& camera, const SbBox3f& box, float aspectRatio);

// Moves camera, turned as it is, so that the corners of box, projected for
// a viewport of aspectRatio, fill `share` of the limiting side of the view
// and lie in its middle across the other; an orthographic camera's height
// is set instead of its distance. The focal point is in the plane of the
// box's centre. Coin's own viewAll fits the bounding sphere, which leaves a
// long model a third of the picture.
void fitBoxTightly(SoCamera& camera, const SbBox3f& box, float aspectRatio, float share = fittedShare);

// Turns camera about the axis `up` by its position and orientation: its
// line of sight goes round the axis by azimuth and then tilts towards it by
// elevation (both in degrees) about `pivot`, as a turntable would and a
// head raised or lowered.
void turnCamera(SoCamera& camera, const SbVec3f& up, float azimuth, float elevation, const SbVec3f& pivot);

// Rolls camera about its line of sight so that `up` points up in its view;
// a camera that looks along `up` stays as it is.
void standUpright(SoCamera& camera, const SbVec3f& up);

}

#endif
