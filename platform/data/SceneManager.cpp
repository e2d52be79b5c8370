/*
 * Keeps the list of scenes named in build.json and turns load requests into live scenes. A request
 * is checked against that list and queued as an AsyncOperation; Tick, hooked to the end of the
 * frame, takes the front one, parses its file into detached root objects and in a later frame
 * hands them to a new scene. StartWith and LoadNow run the same Parse and Activate steps at once,
 * outside the queue. The build list is a function-local static, and LoadBuildList must fill it
 * before a name or index can be resolved.
 */
#include "platform/data/SceneManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"

namespace engine {

namespace {
struct BuildEntry {
    std::string name, path;
};
std::vector<BuildEntry>& BuildList() {
    static std::vector<BuildEntry> list;
    return list;
}
std::vector<std::function<void()>>& StartupHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
bool ReadText(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

SceneManager::SceneManager() {
    // Late in the frame's end, after deferred destroys.
    hook_ = Engine::Get().AddHook(
        Phase::EndOfFrame, [this] { Tick(); }, 1000);
}

SceneManager::~SceneManager() = default;

bool SceneManager::LoadBuildList(std::string& error) {
    std::string file = (std::filesystem::path(Resources::Root()) / "build.json").string();
    std::string text;
    if (!ReadText(file, text)) {
        error = file + ": cannot be read";
        return false;
    }
    try {
        Json doc = SceneFile::Parse(text, file);
        if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
            throw std::runtime_error(file + ": expected {\"scenes\": [\"path\", ...]}");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "scenes")
                throw std::runtime_error(file + ": unknown key '" + it.key() + "'");
        // Filled on the side and moved into place once each entry has passed, so a bad file leaves
        // the previous build list as it was.
        std::vector<BuildEntry> list;
        for (auto& s : doc["scenes"]) {
            if (!s.is_string()) throw std::runtime_error(file + ": scene entries are asset paths");
            std::string path = s.get<std::string>();
            list.push_back({std::filesystem::path(path).stem().string(), path});
        }
        if (list.empty()) throw std::runtime_error(file + ": the build list is empty");
        BuildList() = std::move(list);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(BuildList().size());
}

std::string SceneManager::GetSceneNameByBuildIndex(int i) {
    auto& l = BuildList();
    return i >= 0 && i < static_cast<int>(l.size()) ? l[static_cast<size_t>(i)].name
                                                    : std::string();
}

int SceneManager::GetBuildIndexByName(const std::string& name) {
    auto& l = BuildList();
    // The first match wins. With "a/Menu" and "b/Menu" in the list, "Menu" finds the first one,
    // and the second is reached by its full path or its index.
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].name == name || l[i].path == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " is not in the build list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    op->mode_ = mode;
    // The queue shares ownership, so the load goes on even if the caller drops the returned
    // operation, as LoadScene does.
    Get().ops_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    int i = GetBuildIndexByName(name);
    if (i < 0) {
        Debug::LogError("Scene '" + name + "' is not in the build list");
        return nullptr;
    }
    return LoadSceneAsync(i, mode);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    LoadSceneAsync(name, mode);
}
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    LoadSceneAsync(buildIndex, mode);
}

// Goes straight to the engine instead of through the queue; a name with no loaded scene is ignored
// silently.
void SceneManager::UnloadScene(const std::string& name) {
    if (Scene* s = GetSceneByName(name)) Engine::Get().UnloadScene(s);
}

Scene* SceneManager::GetActiveScene() {
    return Engine::Get().activeScene();
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : Engine::Get().scenes())
        if (s->name() == name && s.get() != Engine::Get().dontDestroyScene()) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    return static_cast<int>(Engine::Get().scenes().size()) - 1;
}

void SceneManager::AddStartupHook(std::function<void()> fn) {
    StartupHooks().push_back(std::move(fn));
}
void SceneManager::ClearStartupHooks() {
    StartupHooks().clear();
}

int SceneManager::AddSceneLoaded(LoadedHandler h) {
    auto& self = Get();
    self.loaded_.emplace_back(self.nextHandler_, std::move(h));
    return self.nextHandler_++;
}

void SceneManager::RemoveSceneLoaded(int id) {
    std::erase_if(Get().loaded_, [id](auto& p) { return p.first == id; });
}

// The index is checked after the hooks have run. They stay in the list, so a second call runs them
// again.
bool SceneManager::StartWith(int buildIndex, std::string& error) {
    for (auto& h : StartupHooks())
        h();
    return Get().LoadNow(buildIndex, LoadSceneMode::Single, error);
}

bool SceneManager::Parse(AsyncOperation& op, std::string& error) {
    op.parsed_ = true;
    const BuildEntry& e = BuildList()[static_cast<size_t>(op.buildIndex_)];
    std::string file = Resources::Get().ResolveFile(e.path);
    std::string text;
    if (file.empty() || !ReadText(file, text)) {
        error =
            "scene '" + e.name + "': file '" + e.path + "' not found under " + Resources::Root();
        return false;
    }
    try {
        Json doc = SceneFile::Parse(text, file);
        // The roots belong to no scene until Activate places them. On failure the old scenes are
        // untouched, because unloading happens in Activate.
        for (GameObject* r : SceneFile::BuildTrees(doc, file))
            op.roots_.emplace_back(r);
    } catch (const std::exception& ex) {
        error = ex.what();
        return false;
    }
    op.progress_ = 0.9f;
    return true;
}

void SceneManager::Activate(AsyncOperation& op) {
    Engine& eng = Engine::Get();
    const BuildEntry& e = BuildList()[static_cast<size_t>(op.buildIndex_)];
    if (op.mode_ == LoadSceneMode::Single) {
        std::vector<Scene*> old;
        // Gathered first, so that no scene is unloaded while scenes() is being walked.
        for (auto& s : eng.scenes())
            if (s.get() != eng.dontDestroyScene()) old.push_back(s.get());
        for (Scene* s : old)
            eng.UnloadScene(s);
    }
    Scene* scene = eng.CreateScene(e.name);
    scene->SetBuildIndex(op.buildIndex_);
    // Made active before the roots are placed, so code that runs during placing already gets the
    // new scene from GetActiveScene. An additive load leaves the active scene alone.
    if (op.mode_ == LoadSceneMode::Single) eng.SetActiveScene(scene);
    for (auto& r : op.roots_)
        if (GameObject* go = r.get()) eng.PlaceInScene(go, scene);
    op.roots_.clear();
    op.progress_ = 1.f;
    op.done_ = true;
    // A copy, since a handler may add or remove handlers while the loop runs; such a change takes
    // effect from the next load.
    auto handlers = loaded_;
    for (auto& [id, h] : handlers)
        h(scene, op.mode_);
}

bool SceneManager::LoadNow(int buildIndex, LoadSceneMode mode, std::string& error) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        error = "scene index " + std::to_string(buildIndex) + " is not in the build list";
        return false;
    }
    AsyncOperation op;
    op.buildIndex_ = buildIndex;
    op.mode_ = mode;
    if (!Parse(op, error)) return false;
    Activate(op);
    return true;
}

void SceneManager::Tick() {
    if (ops_.empty()) return;
    // One operation at a time, in request order, as scene loads queue up on the engines we mimic.
    auto op = ops_.front();
    if (!op->parsed_) {
        double now = Engine::Get().realtimeAsDouble();
        // The clock starts when the operation reaches the front of the queue, so time spent
        // waiting behind another load does not count.
        if (op->startedAt_ < 0) op->startedAt_ = now;
        // With a minimum of 2 seconds, 0.5 seconds in gives 0.9 * 0.5 / 2 = 0.225. With the
        // default of 0 the test fails at once, which also keeps the division from seeing a zero.
        if (now - op->startedAt_ < minimumLoadSeconds) {
            op->progress_ = 0.9f * static_cast<float>((now - op->startedAt_) / minimumLoadSeconds);
            return;
        }
        std::string error;
        if (!Parse(*op, error)) {
            Debug::LogError(error);
            op->failed_ = true;
            op->done_ = true;
            ops_.erase(ops_.begin());
            if (op->completed) op->completed(*op);
            return;
        }
        return;  // progress shows 0.9 for at least one frame
    }
    // An operation held back here stays at the front, so the loads queued behind it wait as well.
    if (!op->allowSceneActivation) return;
    // Taken off the queue before any callback runs; the local shared pointer keeps the operation
    // alive until completed returns.
    ops_.erase(ops_.begin());
    Activate(*op);
    if (op->completed) op->completed(*op);
}

}  // namespace engine
