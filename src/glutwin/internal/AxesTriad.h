#ifndef GLUTWIN_INTERNAL_AXESTRIAD_H
#define GLUTWIN_INTERNAL_AXESTRIAD_H

#include <cstdint>

class SbRotation;
class SbViewportRegion;
class SoOrthographicCamera;
class SoSeparator;

namespace glutwin {

// A small triad of the scene's axes, x red, y green and z blue, turned as
// the camera sees them, drawn over a frame in a square of the viewport's
// lower left corner with a depth of its own: a graph apart from the
// window's, so that no pick, search or bounding box meets it. It holds its
// nodes.
class AxesTriad {
public:
    AxesTriad();
    ~AxesTriad();

    AxesTriad(const AxesTriad&) = delete;
    AxesTriad& operator=(const AxesTriad&) = delete;

    void show(bool on);
    bool isShown() const { return shown; }
    // Into the current context, over what region shows, for a camera
    // turned by orientation; nothing while hidden. GL display lists are
    // shared with the render action of cacheContext. Leaves the viewport
    // as region has it.
    void draw(const SbViewportRegion& region, const SbRotation& orientation, std::uint32_t cacheContext);

private:
    SoSeparator* root;
    SoOrthographicCamera* camera;
    bool shown = false;
};

}

#endif
