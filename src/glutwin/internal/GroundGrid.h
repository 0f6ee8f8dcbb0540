#ifndef GLUTWIN_INTERNAL_GROUNDGRID_H
#define GLUTWIN_INTERNAL_GROUNDGRID_H

#include "glutwin/UpAxis.h"

class SbBox3f;
class SoCoordinate3;
class SoLineSet;
class SoNode;
class SoSwitch;

namespace glutwin {

// A ground grid for the window's graph: grey lines, unlit and unpickable,
// in the plane across the up axis at a model's foot, centred under it and
// reaching a step past it, at a round spacing (1, 2 or 5 times a power of
// ten) of about an eighth of the model's larger side across the axis. It
// holds its nodes.
class GroundGrid {
public:
    GroundGrid();
    ~GroundGrid();

    GroundGrid(const GroundGrid&) = delete;
    GroundGrid& operator=(const GroundGrid&) = delete;

    // A switch, for the window's graph; it shows nothing while hidden.
    SoNode* node() const;
    void show(bool on);
    bool isShown() const;
    // Lays the grid under box, which stands on up; an empty box has none.
    void layUnder(const SbBox3f& box, UpAxis up);

private:
    SoSwitch* root;
    SoCoordinate3* points;
    SoLineSet* lines;
};

}

#endif
