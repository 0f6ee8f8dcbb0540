/*
 * Opens one titled GLUT window per entry of captureWindows and collects the ids, so an index into
 * the result also fits captureWindows.
 */
#include "DirectCaptureWindows.h"

#include "CaptureWindows.h"
#include "Programs.h"

#include <GL/glut.h>

#include <string>

std::vector<int> openDirectCaptureWindows()
{
    std::vector<int> ids;
    for (const CaptureWindow& place : captureWindows) {
        glutInitDisplayMode(programDisplayMode);
        glutInitWindowSize(place.size, place.size);
        glutInitWindowPosition(place.x, place.y);
        ids.push_back(glutCreateWindow(("capture " + std::to_string(place.size)).c_str()));
        // GLUT needs a display callback before it can show a window; an empty one leaves the
        // buffers as they are.
        glutDisplayFunc([] {});
    }
    return ids;
}
