#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace engine {

// Loads an asset of one file kind. Throws std::runtime_error with a one-line reason on a bad
// file; Resources turns that into a logged error and a none result.
using AssetLoader = std::function<std::unique_ptr<Object>(const std::string& fullPath,
                                                          const std::string& assetPath)>;

// Assets by path under the assets folder (scenes, templates, data assets, meshes, textures,
// clips). Paths are relative, with or without the extension ("LevelPaths/Level 1" finds
// "LevelPaths/Level 1.json"). Each asset loads once per engine and stays until the engine goes.
// Templates load as detached object trees: they live in no scene and never run.
class Resources : public EngineService {
public:
    static Resources& Get() { return Engine::Get().Service<Resources>(); }

    // The assets folder; default $SKYROLL_ASSETS or ./assets.
    static void SetRoot(const std::string& dir);
    static const std::string& Root();

    // Loader for a file extension (".obj", ".png", ".wav"); ".json" files are read by the
    // data loader itself: a template, a scene or a data asset of a registered type.
    static void AddLoader(const std::string& extension, AssetLoader loader);

    // None (and one logged line) when the file is missing, bad or of another type.
    Object* LoadObject(const std::string& path);
    template <class T>
    T* Load(const std::string& path) {
        Object* o = LoadObject(path);
        if (!o) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return dynamic_cast<GameObject*>(o);
        else if constexpr (std::is_base_of_v<Component, T>) {
            auto* go = dynamic_cast<GameObject*>(o);
            return go ? go->GetComponent<T>() : dynamic_cast<T*>(o);
        } else
            return dynamic_cast<T*>(o);
    }
    // Like LoadObject, but a failure throws std::runtime_error with the reason (for loaders that
    // must refuse a whole file when one of its references is bad).
    Object* LoadOrThrow(const std::string& path);
    // Every asset in a folder and its subfolders, in path order; files that fail to load are
    // logged and left out.
    std::vector<Object*> LoadAll(const std::string& folder);
    bool Exists(const std::string& path) const;
    // Resolves a path to its file, trying the known extensions. Empty when not found.
    std::string ResolveFile(const std::string& path) const;
    // Adds an asset made in code (built-in meshes, test fixtures) under a path.
    Object* Register(const std::string& path, std::unique_ptr<Object> asset);

    // Forgets cached file texts; loaded assets stay, since references to them may live anywhere.
    void UnloadUnusedAssets();

    ~Resources() override;

private:
    std::unordered_map<std::string, std::unique_ptr<Object>> assets_;
    std::unordered_map<std::string, GameObject*> templates_;
    std::unordered_map<std::string, bool> loading_;  // cycle guard
    // Found files by path, for the assets folder they were found in: a path without its
    // extension costs a dozen file-system calls to resolve, and scenes name the same few assets
    // hundreds of times. Misses are not kept (the file may appear later).
    struct Resolved {
        std::string file;  // under the assets folder
        std::string key;   // its path relative to that folder, with the extension
    };
    const Resolved* Resolve(const std::string& path) const;
    mutable std::string resolvedRoot_;
    mutable std::unordered_map<std::string, Resolved> resolved_;
    friend class AssetFiles;
};

}  // namespace engine
