#include "ViewedFiles.h"

#include "SceneSummary.h"

#include <Inventor/SoPath.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/lists/SoPathList.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <utility>
#include <vector>

namespace {

void leaveOutCameras(SoSeparator* scene)
{
    SoSearchAction search;
    search.setType(SoCamera::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    // A Switch may choose another child later.
    search.setSearchingAll(TRUE);
    search.apply(scene);
    // Taken from the paths before any removal: Coin cuts a path short as a
    // node on it leaves its group, and it is left reaching another node.
    struct Place {
        SoGroup* group;
        int index;
        SoNode* camera;
    };
    std::vector<Place> places;
    const SoPathList& paths = search.getPaths();
    for (int i = 0; i < paths.getLength(); ++i) {
        const SoPath* path = paths[i];
        SoNode* parent = path->getNodeFromTail(1);
        if (parent->isOfType(SoGroup::getClassTypeId())) {
            places.push_back({static_cast<SoGroup*>(parent), path->getIndexFromTail(0), path->getTail()});
            // Held until every place is done: a path cut short lets go of
            // the nodes it no longer reaches.
            parent->ref();
            path->getTail()->ref();
        }
    }
    // The last first, so that each index still holds; a camera of a group
    // used twice comes twice, and the second time finds another child or
    // none at its index.
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
        if (place->index < place->group->getNumChildren() && place->group->getChild(place->index) == place->camera) {
            place->group->removeChild(place->index);
        }
    }
    for (const Place& place : places) {
        place.camera->unref();
        place.group->unref();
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
