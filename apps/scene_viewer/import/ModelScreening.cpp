/*
 * Looks for whatever in an assimp scene would break the building of its graph, and gives the first
 * problem found as text. The scene's own arrays are checked first, then each mesh, then the
 * hierarchy from the root down, since each stage relies on the one before. The walk keeps its own
 * stack and a set of the nodes on the current path, and stops at a cycle, at too deep a nesting or
 * at too many visits.
 */
#include "ModelScreening.h"

#include "SceneScreening.h"
#include "SceneShapeScreening.h"

#include <assimp/scene.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace {

std::string nodeName(const aiNode& node)
{
    return node.mName.length > 0 ? std::string("the node ") + node.mName.C_Str() : std::string("a node");
}

std::string meshName(const aiMesh& mesh, unsigned int index)
{
    // Counted from 1 for the reader: the mesh at index 0 without a name is "mesh 1".
    return mesh.mName.length > 0 ? std::string("the mesh ") + mesh.mName.C_Str() : "mesh " + std::to_string(index + 1);
}

std::string meshProblem(const aiScene& scene, unsigned int index)
{
    const aiMesh* mesh = scene.mMeshes[index];
    if (mesh == nullptr) {
        return "mesh " + std::to_string(index + 1) + " is missing";
    }
    const std::string name = meshName(*mesh, index);
    if (mesh->mNumVertices > 0 && mesh->mVertices == nullptr) {
        return name + " counts " + std::to_string(mesh->mNumVertices) + " vertices but holds none";
    }
    if (mesh->mNumFaces > 0 && mesh->mFaces == nullptr) {
        return name + " counts " + std::to_string(mesh->mNumFaces) + " faces but holds none";
    }
    // With 2 materials the indices 0 and 1 pass and 2 does not; with none, no mesh passes.
    if (mesh->mMaterialIndex >= scene.mNumMaterials || scene.mMaterials == nullptr) {
        return name + " uses material " + std::to_string(mesh->mMaterialIndex) + ", but the file has "
            + std::to_string(scene.mNumMaterials);
    }
    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        if (face.mNumIndices == 0 || face.mIndices == nullptr) {
            return name + " has a face of no vertices";
        }
        for (unsigned int i = 0; i < face.mNumIndices; ++i) {
            // This also catches a mesh that has faces but no vertices, as even index 0 is not
            // below 0.
            if (face.mIndices[i] >= mesh->mNumVertices) {
                return name + " uses vertex " + std::to_string(face.mIndices[i]) + ", but holds only "
                    + std::to_string(mesh->mNumVertices);
            }
        }
    }
    return "";
}

std::string nodeProblem(const aiScene& scene, const aiNode& node)
{
    if (node.mNumMeshes > 0 && node.mMeshes == nullptr) {
        return nodeName(node) + " counts meshes but names none";
    }
    for (unsigned int i = 0; i < node.mNumMeshes; ++i) {
        if (node.mMeshes[i] >= scene.mNumMeshes) {
            return nodeName(node) + " uses mesh " + std::to_string(node.mMeshes[i]) + ", but the file has "
                + std::to_string(scene.mNumMeshes);
        }
    }
    if (node.mNumChildren > 0 && node.mChildren == nullptr) {
        return nodeName(node) + " counts children but holds none";
    }
    return "";
}

} // namespace

std::string screenModel(const aiScene& scene)
{
    if (scene.mRootNode == nullptr) {
        return "holds no scene";
    }
    if (scene.mNumMeshes > 0 && scene.mMeshes == nullptr) {
        return "counts meshes but holds none";
    }
    // A null entry within the array is let through, because ModelMaterials makes a default
    // material for it.
    if (scene.mNumMaterials > 0 && scene.mMaterials == nullptr) {
        return "counts materials but holds none";
    }
    for (unsigned int m = 0; m < scene.mNumMeshes; ++m) {
        std::string problem = meshProblem(scene, m);
        if (!problem.empty()) {
            return problem;
        }
    }
    // Depth first, each node with how far its children are walked; a node
    // found again on the way down to it contains itself.
    std::vector<std::pair<const aiNode*, unsigned int>> way{{scene.mRootNode, 0}};
    // Holds the nodes of the current path only, not every node seen: two parents may share a
    // child, and that is no cycle.
    std::set<const aiNode*> onTheWay{scene.mRootNode};
    std::string problem = nodeProblem(scene, *scene.mRootNode);
    const int deepest = deepestNestingAllowed();
    // A node that several parents share is built once for each: a chain of
    // such doubles with every link.
    std::uint64_t visits = 1;
    while (problem.empty() && !way.empty()) {
        // These are references into the stack, so advancing next is remembered for the return to
        // this node. The emplace_back below may move the stack's memory, after which neither may
        // be used.
        auto& [node, next] = way.back();
        if (next == node->mNumChildren) {
            // Must come before pop_back, which destroys the entry that node refers to.
            onTheWay.erase(node);
            way.pop_back();
            continue;
        }
        // The children array can be read here because nodeProblem passed this node before the loop
        // went on.
        const aiNode* child = node->mChildren[next++];
        if (child == nullptr) {
            return nodeName(*node) + " has a missing child";
        }
        if (!onTheWay.insert(child).second) {
            return nodeName(*child) + " contains itself";
        }
        // Each node is a separator in the graph built, with its meshes' one
        // level further down.
        if (static_cast<long>(way.size()) + 2 > deepest) {
            // The path's length counts the parent, so the root's child gives 1 + 2 = 3: the root,
            // the child and the child's meshes.
            return nestingProblem(static_cast<long>(way.size()) + 2);
        }
        // The count starts at 1 for the root. Eleven nodes in a chain, each listing the next
        // twice, come to 1 + 2 + 4 and so on up to 1024, or 2047 visits.
        if (++visits > mostNodeVisits) {
            return "uses its nodes more than " + std::to_string(mostNodeVisits) + " times";
        }
        // A problem here ends the loop by its condition, and the return below hands it on.
        problem = nodeProblem(scene, *child);
        way.emplace_back(child, 0);
    }
    return problem;
}
