#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/SlotList.h"

namespace engine {

class Scene;

// Points in the frame where platform modules plug in, in frame order.
enum class Phase {
    Input,        // before the fixed steps
    PhysicsStep,  // inside each fixed step, after FixedUpdate: step the world, raise contacts
    AfterUpdate,  // async continuations and engine routines
    Tweens,       // tweens and per-frame streams
    Dispatcher,   // the main-thread queue
    AfterLateUpdate,
    Render,
    EndOfFrame,  // after deferred destroys
    Count
};

struct HostSettings {
    int screenWidth = 540;
    int screenHeight = 960;
    int refreshRate = 60;
    float dpi = 326.f;
    Rect safeArea{0, 0, 540, 960};
    bool mobile = false;
    std::string dataPath;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

// Per-engine state of a platform module (physics world, tween runner, ...), made on first use and
// destroyed with the engine after its objects.
struct EngineService {
    virtual ~EngineService() = default;
};

// The running engine: owns every scene object, runs the lifecycle and the frame loop. One at a
// time; tests make a fresh one per case.
class Engine {
public:
    explicit Engine(HostSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // One frame of the loop; realDelta is the host's wall (or virtual) clock step.
    void Frame(float realDelta);

    // Phase hooks of the platform modules; returns an id for RemoveHook. Lower order runs first.
    int AddHook(Phase phase, std::function<void()> fn, int order = 0);
    void RemoveHook(int id);

    // Scenes.
    Scene* CreateScene(const std::string& name);
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene* s) { activeScene_ = s; }
    Scene* dontDestroyScene() const { return dontDestroyScene_; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // Destroys every object of the scene at once and forgets the scene.
    void UnloadScene(Scene* s);

    // Objects. A new object lands in the active scene unless detached.
    GameObject* CreateGameObject(const std::string& name, bool detached = false);
    void Destroy(Object* o, float delay = 0.f);
    void DestroyImmediate(Object* o);
    void DontDestroyOnLoad(GameObject* go);
    // Places a detached tree into a scene and runs its activation (Awake, OnEnable).
    void PlaceInScene(GameObject* root, Scene* s);

    // Search among live objects in loaded scenes (not templates).
    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    GameObject* FindWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : objects_) {
            if (go->IsDetached() || go->IsDestroying()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (auto* c = go->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : objects_) {
            if (go->IsDetached() || go->IsDestroying()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            go->GetComponents<T>(out);
        }
        return out;
    }
    using ObjectList = SlotList<GameObject, &GameObject::registryIndex_>;
    const ObjectList& objects() const { return objects_; }

    // Time.
    float timeScale = 1.f;
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    float realtimeSinceStartup() const { return static_cast<float>(realtime_); }
    double timeAsDouble() const { return time_; }
    double realtimeAsDouble() const { return realtime_; }
    int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = -1;

    // Application state.
    HostSettings settings;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    void SetApplicationPause(bool pause);  // calls OnApplicationPause on the live behaviours
    void SetApplicationFocus(bool focus);
    void RaiseLowMemory();
    int AddLowMemoryHandler(std::function<void()> h);
    void RemoveLowMemoryHandler(int id);

    // Called by GameObject / Component.
    void OnBehaviourEnabled(Component* c);
    void OnBehaviourDisabled(Component* c);
    // Lifecycle calls that keep running when a component throws: the error is logged.
    static void SafeCall(Component* c, void (Component::*hook)(), const char* what);

    template <class T>
    T& Service() {
        const size_t idx = ServiceIndex<T>();
        if (services_.size() <= idx) services_.resize(idx + 1);
        if (!services_[idx]) {
            services_[idx] = std::make_unique<T>();
            serviceOrder_.push_back(idx);
        }
        return static_cast<T&>(*services_[idx]);
    }
    template <class T>
    T* FindService() {
        const size_t idx = ServiceIndex<T>();
        return idx < services_.size() ? static_cast<T*>(services_[idx].get()) : nullptr;
    }

    size_t liveBehaviourCount() const { return loop_.size(); }

private:
    friend class GameObject;
    void RunStarts();
    template <class Fn>
    void ForEachBehaviour(Fn&& fn);
    void FlushDestroys();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void RemoveObjectRecord(GameObject* go);
    void RunHooks(Phase p);

    static size_t NextServiceIndex();
    // One slot per service type, shared by Service<T> and FindService<T>.
    template <class T>
    static size_t ServiceIndex() {
        static const size_t idx = NextServiceIndex();
        return idx;
    }
    static Engine* current_;
    std::vector<std::unique_ptr<EngineService>> services_;
    std::vector<size_t> serviceOrder_;
    ObjectList objects_;  // owns its objects: RemoveObjectRecord deletes them
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* dontDestroyScene_ = nullptr;

    // Started, enabled behaviours; a behaviour disabled mid-frame leaves a hole until the end.
    SlotList<Component, &Component::loopIndex_> loop_;
    SlotList<Component, &Component::startIndex_> pendingStart_;

    struct PendingDestroy {
        Ref<Object> target;
        float at;  // scaled time
    };
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> destroyScratch_;

    struct Hook {
        int id;
        int order;
        std::function<void()> fn;
        Phase phase;
    };
    void MergePendingHooks();
    std::vector<Hook> hooks_[static_cast<int>(Phase::Count)];
    std::vector<Hook> pendingHooks_;  // added while hooks run
    bool runningHooks_ = false;
    bool hookRemoved_ = false;
    int nextHookId_ = 1;
    std::vector<std::pair<int, std::function<void()>>> lowMemory_;
    int nextLowMemoryId_ = 1;

    float deltaTime_ = 0.f, unscaledDeltaTime_ = 0.f;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, realtime_ = 0;
    double fixedAccumulator_ = 0;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

// Engine-style free functions over the running engine. Instantiate copies the editor fields of
// every component; references inside the copied tree point at the copies.
struct CloneMap;
// A detached copy of a tree (no scene, no lifecycle yet); map receives original → copy.
GameObject* CloneTree(const GameObject* src, CloneMap* map);
GameObject* Instantiate(const GameObject* original, Transform* parent,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(originalComponent->gameObject(), parent, false);
    return copy ? copy->GetComponent<T>() : nullptr;
}
inline GameObject* Instantiate(GameObject* original) {
    return Instantiate(original, nullptr, false);
}
inline void Destroy(Object* o, float delay = 0.f) {
    Engine::Get().Destroy(o, delay);
}
inline void DestroyImmediate(Object* o) {
    Engine::Get().DestroyImmediate(o);
}
inline void DontDestroyOnLoad(GameObject* go) {
    Engine::Get().DontDestroyOnLoad(go);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Get().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
