#include "SceneReload.h"

#include "SceneFile.h"

#include <glutwin/GlutExaminerWindow.h>

#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>
#include <utility>

SceneReload::SceneReload(GlutExaminerWindow& window, std::string path, std::string typedName, std::string programName,
                         const std::vector<std::string>& paths)
    : window_(window)
    , path_(std::move(path))
    , typedName_(std::move(typedName))
    , programName_(std::move(programName))
    , watch_([this] { reload(); })
{
    if (!watch_.problem().empty()) {
        std::fprintf(stderr, "%s\n",
                     sceneFileMessage(programName_, typedName_, "cannot be watched: " + watch_.problem()).c_str());
        std::fflush(stderr);
    }
    watch_.watch(paths);
}

void SceneReload::reload()
{
    const SceneFileRead scene = readSceneFile(path_);
    watch_.watch(scene.paths);
    if (!scene.problem.empty()) {
        std::fprintf(stderr, "%s\n", sceneFileMessage(programName_, typedName_, scene.problem).c_str());
        std::fflush(stderr);
    }
    if (scene.root == nullptr) {
        return;
    }
    if (window_.isViewMoved()) {
        window_.replaceSceneGraph(scene.root);
    } else {
        window_.setSceneGraph(scene.root);
    }
    // The window holds its own reference now.
    scene.root->unref();
}
