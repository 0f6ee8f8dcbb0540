#ifndef APPS_MANIP_PICKER_PICKERSCENE_H
#define APPS_MANIP_PICKER_PICKERSCENE_H

class SoSceneManager;

// Builds the picker's scene: a model read from "luxo.iv" in a wrapper kit, a
// cube and a sphere under a selection node, with the manipulators ready to be
// attached; hands it to the scene manager (the program's window) and fits
// the camera once. When "luxo.iv" cannot be opened or read, the process ends
// with status 1 and no message of its own (Inventor's reader reports it).
void showPickerScene(SoSceneManager& scene);

#endif
