#ifndef APPS_SCENE_VIEWER_WINDOWSAMPLES_H
#define APPS_SCENE_VIEWER_WINDOWSAMPLES_H

// The display mode for a window multisampled with `samples` a pixel (none
// for 0): `displayMode` with GLUT_MULTISAMPLE, and GLUT's sample option set,
// for the most samples up to `samples` for which the display has a visual;
// `displayMode` as it is when it has none (freeglut would end the process on
// a window it cannot make). GLX takes the count as a least, so the window
// may get more. Call after GLUT is initialised, before the window is made.
unsigned int multisampledDisplayMode(unsigned int displayMode, int samples);

#endif
