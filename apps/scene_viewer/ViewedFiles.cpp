#include "ViewedFiles.h"

#include "SceneSummary.h"

#include <Inventor/SoFullPath.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/lists/SoPathList.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <utility>

namespace {

void leaveOutCameras(SoSeparator* scene)
{
    SoSearchAction search;
    search.setType(SoCamera::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    // A Switch may choose another child later.
    search.setSearchingAll(TRUE);
    search.apply(scene);
    const SoPathList& paths = search.getPaths();
    // The last first, so that each index still holds; a camera used twice
    // in one group comes twice, and the second time finds another child
    // or none at its index.
    for (int i = paths.getLength() - 1; i >= 0; --i) {
        const auto* path = static_cast<const SoFullPath*>(paths[i]);
        SoNode* parent = path->getNodeFromTail(1);
        const int index = path->getIndexFromTail(0);
        if (!parent->isOfType(SoGroup::getClassTypeId())) {
            continue;
        }
        auto* group = static_cast<SoGroup*>(parent);
        if (index < group->getNumChildren() && group->getChild(index) == path->getTail()) {
            group->removeChild(index);
        }
    }
}

} // namespace

ViewedFiles::ViewedFiles(std::vector<std::string> typedNames)
    : names_(std::move(typedNames))
{
    if (names_.size() == 1) {
        return;
    }
    root_ = new SoSeparator;
    root_->ref();
    for (std::size_t i = 0; i < names_.size(); ++i) {
        root_->addChild(new SoSeparator);
    }
    lines_.resize(names_.size());
}

ViewedFiles::~ViewedFiles()
{
    if (root_ != nullptr) {
        root_->unref();
    }
}

void ViewedFiles::place(std::size_t index, SoSeparator* scene)
{
    if (names_.size() == 1) {
        if (root_ != nullptr) {
            root_->unref();
        }
        root_ = scene;
        return;
    }
    lines_[index] = sceneSummary(names_[index], scene) + "\n";
    leaveOutCameras(scene);
    auto* part = static_cast<SoSeparator*>(root_->getChild(static_cast<int>(index)));
    part->removeAllChildren();
    part->addChild(scene);
    // The part holds it now.
    scene->unref();
}

std::string ViewedFiles::summaryLines() const
{
    if (names_.size() == 1) {
        return root_ == nullptr ? "" : sceneSummary(names_.front(), root_) + "\n";
    }
    std::string lines;
    for (const std::string& line : lines_) {
        lines += line;
    }
    return lines;
}
