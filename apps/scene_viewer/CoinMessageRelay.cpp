#include "CoinMessageRelay.h"

#include "CoinMessageText.h"
#include "SceneFile.h"

#include <utility>

CoinMessageRelay::CoinMessageRelay(std::string programName, std::string fileName, std::FILE* terminal)
    : programName_(std::move(programName))
    , fileName_(std::move(fileName))
    , terminal_(terminal)
    , handlers_(say, this)
{}

void CoinMessageRelay::say(const SoError* error, void* data)
{
    auto* self = static_cast<CoinMessageRelay*>(data);
    const std::string text = error->getDebugString().getString();
    for (const std::string& leftOut : self->leftOut_) {
        if (text.find(leftOut) != std::string::npos) {
            return;
        }
    }
    if (!self->said_.insert(coinMessageKind(*error)).second) {
        return;
    }
    // The line names the scene file as typed already; a read error names
    // the file by Coin's own path for it.
    const std::string report = coinMessageLine(text, [](const std::string&) { return std::string(); });
    std::fprintf(self->terminal_, "%s\n", sceneFileMessage(self->programName_, self->fileName_, report).c_str());
    std::fflush(self->terminal_);
}
