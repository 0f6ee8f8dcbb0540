#include "ModelFile.h"

#include "CoinMessageCatch.h"
#include "ModelFileSystem.h"
#include "ModelLog.h"
#include "ModelReadProgress.h"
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
#include <memory>

namespace {

// Validation comes first among them, so that the others see only what
// passed.
constexpr unsigned int steps = aiProcess_ValidateDataStructure | aiProcess_Triangulate | aiProcess_SortByPType;

// assimp's PLY reader gives a cloud of points (a file of vertices without
// faces) as a mesh without faces, which its validation refuses: each vertex
// becomes a point of its own, as a reader of points reads them.
void givePointsTheirFaces(aiScene& scene)
{
    for (unsigned int m = 0; m < scene.mNumMeshes; ++m) {
        aiMesh* mesh = scene.mMeshes == nullptr ? nullptr : scene.mMeshes[m];
        if (mesh == nullptr || mesh->mNumFaces > 0 || mesh->mFaces != nullptr || mesh->mNumVertices == 0) {
            continue;
        }
        mesh->mFaces = new aiFace[mesh->mNumVertices];
        for (unsigned int v = 0; v < mesh->mNumVertices; ++v) {
            mesh->mFaces[v].mNumIndices = 1;
            mesh->mFaces[v].mIndices = new unsigned int[1]{v};
        }
        mesh->mNumFaces = mesh->mNumVertices;
        mesh->mPrimitiveTypes = aiPrimitiveType_POINT;
    }
}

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

// assimp's 3DS reader turns the model from Z up to Y up above its top
// node: x, y, z become x, z, -y. The viewer keeps a file's axes.
void keepThreeDsAxes(aiScene& scene)
{
    const aiMatrix4x4 turn(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1);
    scene.mRootNode->mTransformation = aiMatrix4x4(turn).Inverse() * scene.mRootNode->mTransformation;
}

// assimp names the file by the name it was given, which the line names
// already: its base name is enough.
std::string withBaseName(std::string message, const std::string& name)
{
    const std::string base = name.substr(name.find_last_of('/') + 1);
    for (std::string::size_type at = message.find(name); at != std::string::npos; at = message.find(name, at)) {
        message.replace(at, name.size(), base);
        at += base.size();
    }
    return message;
}

// assimp's COLLADA reader scales the model into metres by the file's unit
// above its top node, which is the visual scene's and has no transformation
// of its own in the file. The viewer keeps a file's units.
void keepColladaUnits(aiScene& scene)
{
    const aiMatrix4x4& top = scene.mRootNode->mTransformation;
    const bool scaledOnly = top.a1 > 0.0f && top.a1 == top.b2 && top.a1 == top.c3 && top.d4 == 1.0f && top.a2 == 0.0f
        && top.a3 == 0.0f && top.a4 == 0.0f && top.b1 == 0.0f && top.b3 == 0.0f && top.b4 == 0.0f && top.c1 == 0.0f
        && top.c2 == 0.0f && top.c4 == 0.0f && top.d1 == 0.0f && top.d2 == 0.0f && top.d3 == 0.0f;
    if (scaledOnly) {
        scene.mRootNode->mTransformation = aiMatrix4x4();
    }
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

SceneFileRead readModelFile(const SceneFileEntry& entry, const std::string& path, ModelFormat format,
                            const ReadCount& counted)
{
    SceneFileRead result;
    result.paths.push_back(path);
    const std::string name = nameForReader(path, format);
    const ModelLog log;
    Assimp::Importer importer;
    // The importer owns it, and frees it as it goes.
    auto* files = new ModelFileSystem(name, entry.descriptor(), entry.size());
    importer.SetIOHandler(files);
    if (counted) {
        // Owned by the importer too.
        importer.SetProgressHandler(new ModelReadProgress(counted, entry.size()));
    }
    // Z up stays Z up.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_COLLADA_IGNORE_UP_DIRECTION, true);
    // The steps after the read, once the scene is one they take.
    const aiScene* read = importer.ReadFile(name, 0);
    if (read != nullptr) {
        givePointsTheirFaces(*const_cast<aiScene*>(read));
        read = importer.ApplyPostProcessing(steps);
    }
    aiScene* scene = read == nullptr ? nullptr : importer.GetOrphanedScene();
    const std::unique_ptr<aiScene> owned(scene);
    result.paths.insert(result.paths.end(), files->pathsLookedAt().begin(), files->pathsLookedAt().end());
    if (scene == nullptr) {
        result.problem = "cannot be read: "
            + withBaseName(firstOf({importer.GetErrorString(), log.firstError(), "not a model"}), name);
        return result;
    }
    result.problem = screenModel(*scene);
    if (!result.problem.empty()) {
        return result;
    }
    if (format == ModelFormat::threeDs) {
        keepThreeDsAxes(*scene);
    }
    if (format == ModelFormat::collada) {
        keepColladaUnits(*scene);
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
    result.problem = firstOf({missing, textures.problem(), withBaseName(log.firstError(), name), messages.first()});
    return result;
}
