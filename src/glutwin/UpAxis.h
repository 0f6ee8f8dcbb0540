#ifndef GLUTWIN_UPAXIS_H
#define GLUTWIN_UPAXIS_H

#include "glutwin/Export.h"

#include <Inventor/SbLinear.h>

// The axis of a scene's coordinates that points up in its pictures: CAD
// exports in millimetres mostly stand on z, Inventor and VRML scenes on y.
enum class UpAxis { plusX, minusX, plusY, minusY, plusZ, minusZ };

// The unit vector along the axis.
GLUTWIN_EXPORT SbVec3f upDirection(UpAxis axis);
// The orientation of a camera that looks at a model standing on the axis
// from the front, across the axis, the axis up in the picture: for +Y the
// default camera's (along -z, x to the right), for +Z along +y and for -Z
// along -y (x to the right), for +X and -X along -z.
GLUTWIN_EXPORT SbRotation frontOrientation(UpAxis axis);
// Of the six, the one nearest to direction.
GLUTWIN_EXPORT UpAxis nearestUpAxis(const SbVec3f& direction);

#endif
