/*
 * Turns a relative path into a loaded object, once per file. LoadOrThrow does the work: it looks
 * in the two tables of loaded objects, resolves the path to a file and its full key, then builds
 * the object through SceneFile for JSON or a registered loader for other extensions. Building a
 * file may call back into LoadOrThrow for the files it refers to, and loading_ holds the files
 * open in that recursion. The root folder and the loader table are shared by the whole program,
 * while loaded objects and resolved paths belong to one Resources.
 */
#include "platform/data/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// The environment is read once, at first use; an unset or empty variable gives "assets".
std::string& RootDir() {
    static std::string root = [] {
        const char* env = std::getenv("SKYROLL_ASSETS");
        return std::string(env && *env ? env : "assets");
    }();
    return root;
}
std::unordered_map<std::string, AssetLoader>& Loaders() {
    static std::unordered_map<std::string, AssetLoader> l;
    return l;
}
// Strips leading "./" and then slashes, so "/a.json" and ".//a.json" both give "a.json" and share
// one key.
std::string Normalize(std::string p) {
    while (p.rfind("./", 0) == 0)
        p.erase(0, 2);
    while (!p.empty() && p[0] == '/')
        p.erase(0, 1);
    return p;
}
}  // namespace

void Resources::SetRoot(const std::string& dir) {
    RootDir() = dir;
}
const std::string& Resources::Root() {
    return RootDir();
}

void Resources::AddLoader(const std::string& extension, AssetLoader loader) {
    Loaders()[extension] = std::move(loader);
}

Resources::~Resources() = default;

std::string Resources::ResolveFile(const std::string& rawPath) const {
    const Resolved* r = Resolve(rawPath);
    return r ? r->file : std::string();
}

const Resources::Resolved* Resources::Resolve(const std::string& rawPath) const {
    std::string path = Normalize(rawPath);
    // The test is on the text alone, so a name such as "a..b" is refused too.
    if (path.empty() || path.find("..") != std::string::npos) return nullptr;  // stay inside
    // Entries name files under the root they were found in, so a new root drops them all, and a
    // Resolved pointer must not be kept past that.
    if (resolvedRoot_ != RootDir()) {
        resolved_.clear();
        resolvedRoot_ = RootDir();
    }
    if (auto it = resolved_.find(path); it != resolved_.end()) return &it->second;
    fs::path base = fs::path(RootDir()) / path;
    std::error_code ec;
    auto found = [&](const std::string& suffix) {
        fs::path p = base;
        p += suffix;
        return fs::is_regular_file(p, ec);
    };
    // The suffix that names the file: none for a path with its extension, else the first known
    // extension that exists.
    const std::string* suffix = nullptr;
    static const std::string none, json = ".json";
    // A dot in a name is no proof of an extension: "Level 1.5" seems to end in ".5", is not found
    // as it stands and is tried next as "Level 1.5.json".
    if (base.has_extension() && found(none))
        suffix = &none;
    else if (found(json))
        suffix = &json;
    else
        for (auto& [ext, loader] : Loaders())
            if (found(ext)) {
                suffix = &ext;
                break;
            }
    if (!suffix) return nullptr;
    // The key is worked out from the text alone: resolving it on disk costs a readlink for every
    // folder of the path.
    fs::path rel = path;
    rel += *suffix;
    // For "a//b" the key becomes "a/b.json", the one spelling under which the loaded object is
    // stored.
    Resolved r{base.string() + *suffix, Normalize(rel.lexically_normal().generic_string())};
    return &resolved_.emplace(std::move(path), std::move(r)).first->second;
}

std::vector<Object*> Resources::LoadAll(const std::string& rawFolder) {
    std::vector<Object*> out;
    std::string folder = Normalize(rawFolder);
    if (folder.find("..") != std::string::npos) return out;
    std::error_code ec;
    fs::path dir = fs::path(RootDir()) / folder;
    if (!fs::is_directory(dir, ec)) return out;
    std::vector<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string ext = it->path().extension().string();
        if (ext != ".json" && !Loaders().count(ext)) continue;
        // The extension is kept, so files that differ only in it load as separate assets.
        paths.push_back(fs::relative(it->path(), RootDir()).generic_string());
    }
    std::sort(paths.begin(), paths.end());
    for (const std::string& p : paths)
        if (Object* o = LoadObject(p)) out.push_back(o);
    return out;
}

bool Resources::Exists(const std::string& path) const {
    std::string key = Normalize(path);
    return assets_.count(key) || templates_.count(key) || !ResolveFile(path).empty();
}

// Takes ownership of asset, which must not be null. An asset already stored under the key is
// destroyed and replaced.
Object* Resources::Register(const std::string& path, std::unique_ptr<Object> asset) {
    Object* raw = asset.get();
    std::string key = Normalize(path);
    if (raw->name().empty()) raw->SetName(fs::path(key).stem().string());
    assets_[key] = std::move(asset);
    return raw;
}

Object* Resources::LoadObject(const std::string& path) {
    try {
        return LoadOrThrow(path);
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
}

Object* Resources::LoadOrThrow(const std::string& rawPath) {
    std::string key = Normalize(rawPath);
    if (auto it = assets_.find(key); it != assets_.end()) return it->second.get();
    if (auto it = templates_.find(key); it != templates_.end()) return it->second;
    const Resolved* resolved = Resolve(key);
    if (!resolved) throw std::runtime_error("asset '" + rawPath + "' not found under " + RootDir());
    // The same file reached by another spelling of its path.
    if (resolved->key != key) {
        const std::string fileKey = resolved->key;  // the cache may change while it loads
        Object* o = LoadOrThrow(fileKey);
        // The inner call has stored the object under its full key. A template is also entered
        // under this spelling, which templates_ allows because it holds plain pointers; assets_
        // owns its objects, so any other asset is found through the resolved path each time.
        if (auto* go = dynamic_cast<GameObject*>(o)) templates_[key] = go;
        return o;
    }
    const std::string file = resolved->file;
    // If A refers to B and B to A, the second request for A finds its key still in loading_ and
    // throws here instead of recursing without end.
    if (loading_.count(key))
        throw std::runtime_error(file + ": refers to itself through its references");
    // Each file loads the ones it refers to before it is done: a long chain of them would
    // recurse once per file.
    if (loading_.size() >= static_cast<size_t>(ChainTooDeep::MAX_CHAIN)) throw ChainTooDeep(file);
    loading_[key] = true;
    // Takes the key out on every exit, including a throw; a key left behind would make a later try
    // look like a cycle.
    struct Guard {
        std::unordered_map<std::string, bool>& m;
        std::string k;
        ~Guard() { m.erase(k); }
    } guard{loading_, key};

    std::string ext = fs::path(file).extension().string();
    if (ext == ".json") {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error(file + ": cannot be read");
        std::stringstream ss;
        ss << in.rdbuf();
        Json doc = SceneFile::Parse(ss.str(), file);
        if (doc.is_object() && doc.contains("objects")) {
            std::vector<GameObject*> roots = SceneFile::BuildTrees(doc, file);
            if (roots.size() != 1) {
                // The trees already exist as live objects, so they are destroyed before the file
                // is refused.
                for (GameObject* r : roots)
                    DestroyImmediate(r);
                throw std::runtime_error(file + ": a template has exactly one root object");
            }
            GameObject* root = roots[0];
            // "GameObject" is the name BuildObject gives an object at first, so a root without its
            // own takes the file's: "LevelPaths/Ball.json" gives "Ball".
            if (root->name() == "GameObject" || root->name().empty())
                root->SetName(fs::path(file).stem().string());
            templates_[key] = root;
            return root;
        }
        std::unique_ptr<Object> asset = SceneFile::BuildAsset(doc, file);
        asset->SetName(fs::path(file).stem().string());
        Object* raw = asset.get();
        assets_[key] = std::move(asset);
        return raw;
    }
    auto it = Loaders().find(ext);
    if (it == Loaders().end())
        throw std::runtime_error(file + ": no loader for '" + ext + "' files");
    std::unique_ptr<Object> asset;
    try {
        asset = it->second(file, key);
    } catch (const std::exception& e) {
        // The line names the bad file itself, whatever the loader's own words.
        std::string what = e.what();
        if (what.find(file) != std::string::npos) throw;
        throw std::runtime_error(file + ": " + what);
    }
    if (!asset) throw std::runtime_error(file + ": could not be loaded");
    if (asset->name().empty()) asset->SetName(fs::path(file).stem().string());
    Object* raw = asset.get();
    assets_[key] = std::move(asset);
    return raw;
}

void Resources::UnloadUnusedAssets() {
    // Parsed assets may be referenced from anywhere through handles that the engine does not
    // count, so they stay; there is no file cache to drop either.
    Debug::Log("Resources: nothing to unload");
}

}  // namespace engine
