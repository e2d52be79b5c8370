/*
 * Walks the assets folder and tries to load the JSON files it finds, apart from two at its root,
 * collecting the message of each exception. Scenes go through SceneFile and their objects are
 * destroyed again at once; other files go through Resources, which keeps what it loads. One bad
 * file does not stop the run.
 */
#include "platform/data/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "platform/data/SceneManager.h"

namespace engine {

namespace fs = std::filesystem;

std::vector<std::string> AssetCheck::CheckAll() {
    std::vector<std::string> problems;
    const fs::path root = Resources::Root();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return {"assets folder '" + root.string() + "' not found"};

    // Canonical paths, so that a build-list scene and the same file found by the walk compare
    // equal however each was spelled.
    std::set<std::string> scenes;
    for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i) {
        std::string file =
            Resources::Get().ResolveFile("scenes/" + SceneManager::GetSceneNameByBuildIndex(i));
        if (!file.empty()) scenes.insert(fs::weakly_canonical(file).string());
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified; sorting keeps the report in the same order between runs.
    std::sort(files.begin(), files.end());

    for (const fs::path& f : files) {
        std::string rel = fs::relative(f, root).generic_string();
        if (rel == "build.json" || rel == "project.json") continue;
        try {
            // Scenes (the build list's and the development ones under scenes/) have many roots.
            if (scenes.count(fs::weakly_canonical(f).string()) || rel.rfind("scenes/", 0) == 0) {
                std::ifstream in(f, std::ios::binary);
                std::stringstream ss;
                ss << in.rdbuf();
                Json doc = SceneFile::Parse(ss.str(), f.string());
                for (GameObject* go : SceneFile::BuildTrees(doc, f.string()))
                    DestroyImmediate(go);
            } else {
                // A failed load is not cached, so a file that refers to a broken one fails too and
                // adds its own line.
                Resources::Get().LoadOrThrow(rel);
            }
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    return problems;
}

}  // namespace engine
