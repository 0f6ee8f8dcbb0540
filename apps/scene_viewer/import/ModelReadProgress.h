#ifndef APPS_SCENE_VIEWER_IMPORT_MODELREADPROGRESS_H
#define APPS_SCENE_VIEWER_IMPORT_MODELREADPROGRESS_H

#include "SceneFile.h"

#include <assimp/ProgressHandler.hpp>

#include <cstdint>

// assimp's progress through a model, told to a ReadCount as bytes of the
// reading pass (assimp counts its read and its steps after it as the two
// halves of its way), never fewer than the time before. Owned by the
// importer it is given to.
class ModelReadProgress : public Assimp::ProgressHandler {
public:
    ModelReadProgress(ReadCount counted, std::uint64_t size);

    bool Update(float percentage) override;

private:
    ReadCount counted_;
    std::uint64_t size_;
    std::uint64_t done_ = 0;
};

#endif
