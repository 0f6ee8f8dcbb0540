#include "ModelFile.h"

#include "CoinMessageCatch.h"
#include "ModelFileSystem.h"
#include "ModelLog.h"
#include "ModelSceneBuild.h"
#include "ModelScreening.h"
#include "ModelTextures.h"
#include "SceneFileEntry.h"
#include "SceneGraphScreening.h"
#include "SceneShapeScreening.h"

#include <Inventor/nodes/SoSeparator.h>
#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr unsigned int steps = aiProcess_ValidateDataStructure | aiProcess_Triangulate | aiProcess_SortByPType;

// assimp picks its reader by the name's extension first: a model named
// otherwise is given to it under its name with the format's extension
// added, in the same folder, so that the files it names are found.
std::string nameForReader(const std::string& path, ModelFormat format)
{
    const std::string extension = std::string(".") + extensionOf(format);
    if (path.size() > extension.size()) {
        std::string ending = path.substr(path.size() - extension.size());
        std::transform(ending.begin(), ending.end(), ending.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ending == extension) {
            return path;
        }
    }
    return path + extension;
}

std::string firstOf(std::initializer_list<std::string> problems)
{
    for (const std::string& problem : problems) {
        if (!problem.empty()) {
            return problem;
        }
    }
    return "";
}

} // namespace

SceneFileRead readModelFile(const SceneFileEntry& entry, const std::string& path, ModelFormat format)
{
    SceneFileRead result;
    result.paths.push_back(path);
    const std::string name = nameForReader(path, format);
    const ModelLog log;
    Assimp::Importer importer;
    // The importer owns it, and frees it as it goes.
    auto* files = new ModelFileSystem(name, entry.descriptor(), entry.size());
    importer.SetIOHandler(files);
    // Z up stays Z up.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_COLLADA_IGNORE_UP_DIRECTION, true);
    const aiScene* scene = importer.ReadFile(name, steps);
    result.paths.insert(result.paths.end(), files->pathsLookedAt().begin(), files->pathsLookedAt().end());
    if (scene == nullptr) {
        result.problem = "cannot be read: " + firstOf({importer.GetErrorString(), log.firstError(), "not a model"});
        return result;
    }
    result.problem = screenModel(*scene);
    if (!result.problem.empty()) {
        return result;
    }
    ModelTextures textures(*scene, path);
    CoinMessageCatch messages([](const std::string&) { return std::string(); });
    SoSeparator* root = modelSceneGraph(*scene, textures);
    root->ref();
    for (const std::string& looked : textures.paths()) {
        if (std::find(result.paths.begin(), result.paths.end(), looked) == result.paths.end()) {
            result.paths.push_back(looked);
        }
    }
    std::string graphProblem = screenSceneGraph(root);
    if (graphProblem.empty()) {
        graphProblem = screenSceneShapes(root).problem;
    }
    if (!graphProblem.empty()) {
        root->unref();
        result.problem = graphProblem;
        return result;
    }
    result.root = root;
    const std::string missing = files->problem().empty() ? "" : files->problem() + "; the model shows without it";
    result.problem = firstOf({missing, textures.problem(), log.firstError(), messages.first()});
    return result;
}
