#include "SceneReload.h"

#include "CoinMessageRelay.h"
#include "ReadingMemoryLimit.h"
#include "SceneFile.h"
#include "SceneFileEntry.h"
#include "ViewedFiles.h"

#include <glutwin/GlutExaminerWindow.h>

#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>
#include <utility>

SceneReload::SceneReload(GlutExaminerWindow& window, ViewedFiles& files, std::size_t index,
                         CoinMessageRelay& coinMessages, std::string path, std::string programName,
                         const std::vector<std::string>& paths, std::uint64_t readingMegabytes)
    : window_(window)
    , files_(files)
    , index_(index)
    , coinMessages_(coinMessages)
    , path_(std::move(path))
    , typedName_(files.typedNames()[index])
    , programName_(std::move(programName))
    , limits_{readingMegabytes,
              sceneFileMessage(programName_, typedName_, "cannot be shown: " + readingNeedsMore(readingMegabytes))}
    , watch_([this] { reload(); },
             [this](const std::string& folder, const std::string& reason) {
                 say(sceneFileMessage(programName_, folder,
                                      "cannot be watched: " + reason + "; changes in this folder do not show"));
             })
{
    if (!watch_.problem().empty()) {
        say(sceneFileMessage(programName_, typedName_, "cannot be watched: " + watch_.problem()));
    }
    watch_.watch(paths);
}

void SceneReload::reload()
{
    // A save that crashes, hangs or exhausts the reader ends only the
    // trial's process; one that reads there is read again here, from the
    // same bytes, the window's scene still shown until then.
    const SaveRead save = readSave(path_, limits_);
    if (save.failed) {
        if (!save.scene.problem.empty()) {
            say(sceneFileMessage(programName_, typedName_, "cannot be shown: " + save.scene.problem));
        }
        gone_ = false;
        return;
    }
    const SceneFileRead& scene = save.scene;
    watch_.watch(scene.paths);
    // Each step of making the way to a removed file again (a folder, a
    // link) reads it again; that it is gone was said the first time.
    const bool gone = scene.root == nullptr && scene.problem == SceneFileEntry::missing;
    if (!scene.problem.empty() && !(gone && gone_)) {
        say(sceneFileMessage(programName_, typedName_, scene.problem));
    }
    gone_ = gone;
    if (scene.root == nullptr) {
        return;
    }
    coinMessages_.forgetSaid();
    files_.place(index_, scene.root);
    if (window_.isViewMoved()) {
        window_.replaceSceneGraph(files_.root());
    } else {
        window_.setSceneGraph(files_.root());
    }
}

void SceneReload::say(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}
