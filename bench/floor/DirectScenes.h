#ifndef BENCH_FLOOR_DIRECTSCENES_H
#define BENCH_FLOOR_DIRECTSCENES_H

#include <string>

class SoSceneManager;

// Builds the scene of the program named, node by node in the program's own
// order, straight with Coin: what the program does besides using the
// framework. Hands it to the scene manager and fits the camera as the
// program does (the clock's view is set instead of fitted). The manager owns
// the scene from then on; the programs' data directory must be searched.
void showDirectScene(const std::string& program, SoSceneManager& scene);

#endif
