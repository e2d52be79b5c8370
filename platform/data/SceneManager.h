#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A scene load in progress: progress runs to 0.9 while loading and holds there until
// allowSceneActivation; activation brings it to 1 and isDone.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    bool failed() const { return failed_; }
    // Called once when the load is done (or has failed).
    std::function<void(AsyncOperation&)> completed;

private:
    friend class SceneManager;
    float progress_ = 0.f;
    bool done_ = false;
    bool failed_ = false;
    int buildIndex_ = -1;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    std::vector<Ref<GameObject>> roots_;
    bool parsed_ = false;
    double startedAt_ = -1;
};

// Scenes by name or build index from assets/build.json ({"scenes": ["scenes/Loading", ...]};
// a scene's name is its file name without the extension). Loads happen at the end of the frame,
// after the objects of that frame are done with the old scene.
class SceneManager : public EngineService {
public:
    SceneManager();
    ~SceneManager() override;
    static SceneManager& Get() { return Engine::Get().Service<SceneManager>(); }

    // Reads the build list; false (and the reason in error) on a bad or missing file.
    static bool LoadBuildList(std::string& error);
    static int sceneCountInBuildSettings();
    static std::string GetSceneNameByBuildIndex(int i);
    static int GetBuildIndexByName(const std::string& name);

    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // None (and one logged line) for a name that is not in the build list.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(const std::string& name);

    static Scene* GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();

    // Runs the start-up hooks, then loads the build list's scene at once (outside any frame).
    // False when that scene cannot be loaded; error says why.
    static bool StartWith(int buildIndex, std::string& error);
    // Hooks that run once before the first scene loads.
    static void AddStartupHook(std::function<void()> fn);
    static void ClearStartupHooks();

    using LoadedHandler = std::function<void(Scene*, LoadSceneMode)>;
    static int AddSceneLoaded(LoadedHandler h);
    static void RemoveSceneLoaded(int id);

    // A load takes at least this long (real seconds), its progress rising evenly meanwhile; lets
    // tests and slow-device rehearsals see a loading bar move. 0 by default.
    float minimumLoadSeconds = 0.f;

    // Builds and activates a scene file right now; false with the reason on a bad file.
    bool LoadNow(int buildIndex, LoadSceneMode mode, std::string& error);

private:
    void Tick();
    bool Parse(AsyncOperation& op, std::string& error);
    void Activate(AsyncOperation& op);
    std::vector<std::shared_ptr<AsyncOperation>> ops_;
    std::vector<std::pair<int, LoadedHandler>> loaded_;
    int nextHandler_ = 1;
    int hook_ = 0;
};

}  // namespace engine
