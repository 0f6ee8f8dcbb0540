#include "ModelReadProgress.h"

#include <algorithm>
#include <utility>

ModelReadProgress::ModelReadProgress(ReadCount counted, std::uint64_t size)
    : counted_(std::move(counted))
    , size_(size)
{}

bool ModelReadProgress::Update(float percentage)
{
    // assimp gives -1 for a step it cannot measure.
    if (percentage >= 0.0f) {
        const auto done = static_cast<std::uint64_t>(std::min(percentage, 1.0f) * static_cast<float>(size_));
        done_ = std::max(done_, done);
        counted_(ReadPass::reading, done_, size_);
    }
    // Going on: a read is stopped by its supervision, not here.
    return true;
}
