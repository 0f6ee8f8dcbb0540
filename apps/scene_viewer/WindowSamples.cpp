/*
 * Looks for a multisampled display mode by asking GLUT about falling sample counts.
 */
#include "WindowSamples.h"

#include <GL/freeglut.h>

unsigned int multisampledDisplayMode(unsigned int displayMode, int samples)
{
    const unsigned int multisampled = displayMode | GLUT_MULTISAMPLE;
    glutInitDisplayMode(multisampled);
    // For 4 samples it asks for 4, 3, 2, 1; the first possible count stays set in GLUT.
    for (int tried = samples; tried > 0; --tried) {
        glutSetOption(GLUT_MULTISAMPLE, tried);
        if (glutGet(GLUT_DISPLAY_MODE_POSSIBLE) != 0) {
            return multisampled;
        }
    }
    return displayMode;
}
