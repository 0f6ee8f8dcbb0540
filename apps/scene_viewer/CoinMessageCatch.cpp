/*
 * Keeps the first report as one line and drops those that follow.
 */
#include "CoinMessageCatch.h"

#include "CoinMessageText.h"

#include <utility>

CoinMessageCatch::CoinMessageCatch(std::function<std::string(const std::string&)> fileNameOf)
    : fileNameOf_(std::move(fileNameOf))
    , handlers_(keepFirst, this)
{}

void CoinMessageCatch::keepFirst(const SoError* error, void* data)
{
    auto* self = static_cast<CoinMessageCatch*>(data);
    // Empty text stands for nothing kept yet, so a report that folds to nothing leaves the place
    // free.
    if (self->first_.empty()) {
        self->first_ = coinMessageLine(error->getDebugString().getString(), self->fileNameOf_);
    }
}
