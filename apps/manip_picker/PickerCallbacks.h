#ifndef APPS_MANIP_PICKER_PICKERCALLBACKS_H
#define APPS_MANIP_PICKER_PICKERCALLBACKS_H

class SoDragger;
class SoMaterial;
class SoPath;
class SoTransformManip;

// The program's state: one manipulator per kind of object (a handle box for
// the sphere, a trackball for the cube, a transform box for the wrapper
// kit), each referenced once by createManipulators and kept for the whole
// run, and the path to the transform node that each one stands in for while
// it is attached (null, and unreferenced, while it is not). Touched only by
// the callbacks below, on the thread that runs GLUT's main loop.
extern SoTransformManip* sphereManip;
extern SoTransformManip* cubeManip;
extern SoTransformManip* kitManip;
extern SoPath* sphereManipPath;
extern SoPath* cubeManipPath;
extern SoPath* kitManipPath;

// Creates and references the three manipulators: the sphere's, the cube's,
// then the wrapper kit's.
void createManipulators();
// Gives each manipulator's dragger the drag callbacks, with the material of
// the object that it moves as their user data.
void registerDragCallbacks(SoMaterial* cubeMaterial, SoMaterial* sphereMaterial, SoMaterial* kitMaterial);

// SoSelection's callbacks: put the selected object's manipulator in place of
// the transform node that places it, and a plain transform with the
// manipulator's values back on deselection. The user data is not used.
void onSelection(void* userData, SoPath* selectionPath);
void onDeselection(void* userData, SoPath* path);

// Dragger callbacks: the SoMaterial given as user data turns red while a drag
// is under way and grey when it ends.
void onDragStart(void* userData, SoDragger* dragger);
void onDragFinish(void* userData, SoDragger* dragger);

#endif
