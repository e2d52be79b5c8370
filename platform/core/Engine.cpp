/*
 * Owns the scenes, objects, hooks and services of a running engine and moves them on through
 * Frame. A newly enabled behaviour waits in pendingStart_, moves to loop_ after its Start and is
 * taken out of both when disabled. Game code may enable, disable or destroy things from inside a
 * callback, so the lists being walked get holes, and hook changes and queued destruction are put
 * off to a point where nothing walks them. Copying an object tree takes two passes, so that
 * references within the tree can be mapped to the copies.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

Engine* Engine::current_ = nullptr;

// The counter is static, so a number once given out holds for every engine in the process.
size_t Engine::NextServiceIndex() {
    static size_t next = 0;
    return next++;
}

Engine::Engine(HostSettings s) : settings(std::move(s)) {
    if (current_) Debug::LogError("a second engine was created; the first one is replaced");
    current_ = this;
    // This scene is made directly, not through CreateScene, so it does not become the active one.
    // UnloadScene refuses to remove it.
    auto dd = std::make_unique<Scene>("DontDestroyOnLoad");
    dontDestroyScene_ = dd.get();
    scenes_.push_back(std::move(dd));
}

Engine::~Engine() {
    // Objects first (their OnDestroy may still reach services), then the services.
    for (auto& s : scenes_)
        s->SetLoaded(false);
    // Destroys a whole tree per round and looks at the list afresh each time, so objects created
    // by an OnDestroy are caught too.
    while (!objects_.empty())
        DestroyNow(objects_.back()->transform()->root()->gameObject());
    // Hooks may capture a service, as the audio system's does, so they go before the services.
    for (auto& h : hooks_)
        h.clear();
    pendingHooks_.clear();
    for (size_t i = serviceOrder_.size(); i-- > 0;)
        services_[serviceOrder_[i]].reset();
    services_.clear();
    // Cleared last, so that Get and Exists still work in the teardown above. The test leaves a
    // newer engine in place if one has taken over.
    if (current_ == this) current_ = nullptr;
}

Engine& Engine::Get() {
    assert(current_ && "no engine is running");
    return *current_;
}

bool Engine::Exists() {
    return current_ != nullptr;
}

// A std::exception from one component is logged and the caller carries on with the next; other
// thrown types pass through.
void Engine::SafeCall(Component* c, void (Component::*hook)(), const char* what) {
    try {
        (c->*hook)();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(what) + " of '" + c->gameObject()->name() +
                        "' threw: " + e.what());
    }
}

int Engine::AddHook(Phase phase, std::function<void()> fn, int order) {
    int id = nextHookId_++;
    pendingHooks_.push_back(Hook{id, order, std::move(fn), phase});
    // While hooks run, the new one waits: inserting it could move the list that RunHooks is
    // walking. It is merged when the next phase begins.
    if (!runningHooks_) MergePendingHooks();
    return id;
}

void Engine::MergePendingHooks() {
    for (auto& h : pendingHooks_) {
        auto& list = hooks_[static_cast<int>(h.phase)];
        // upper_bound puts a hook behind those of equal order, so hooks of the same order run in
        // the order they were added.
        auto pos = std::upper_bound(list.begin(), list.end(), h.order,
                                    [](int o, const Hook& x) { return o < x.order; });
        list.insert(pos, std::move(h));
    }
    pendingHooks_.clear();
}

void Engine::RemoveHook(int id) {
    std::erase_if(pendingHooks_, [id](const Hook& h) { return h.id == id; });
    for (auto& list : hooks_)
        for (auto& h : list)
            if (h.id == id) {
                // A hook may remove itself while it runs: drop it once the phase is over.
                h.id = 0;
                hookRemoved_ = true;
            }
    // Outside a phase nothing walks the lists, so the entry can go at once.
    if (!runningHooks_ && hookRemoved_) {
        for (auto& list : hooks_)
            std::erase_if(list, [](const Hook& h) { return h.id == 0; });
        hookRemoved_ = false;
    }
}

void Engine::RunHooks(Phase p) {
    if (!pendingHooks_.empty()) MergePendingHooks();
    auto& list = hooks_[static_cast<int>(p)];
    runningHooks_ = true;
    // Id 0 marks a hook removed earlier in this same phase; it is skipped here and erased below.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id != 0) list[i].fn();
    runningHooks_ = false;
    if (hookRemoved_) {
        for (auto& l : hooks_)
            std::erase_if(l, [](const Hook& h) { return h.id == 0; });
        hookRemoved_ = false;
    }
}

template <class Fn>
void Engine::ForEachBehaviour(Fn&& fn) {
    // Walks by index and reads the size each time, since fn may add to the list.
    for (size_t i = 0; i < loop_.size(); ++i) {
        Component* c = loop_[i];
        // A hole left by a behaviour that was disabled or destroyed.
        if (!c) continue;
        try {
            fn(c);
        } catch (const std::exception& e) {
            Debug::LogError("'" + c->gameObject()->name() + "' threw: " + e.what());
        }
    }
}

void Engine::Frame(float realDelta) {
    if (realDelta < 0.f) realDelta = 0.f;
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    realtime_ += realDelta;
    unscaledTime_ += realDelta;
    if (timeScale < 0.f) timeScale = 0.f;
    // Only game time is capped and scaled; the unscaled clocks above take the full step. A
    // realDelta of 0.01 with timeScale 2 gives 0.02.
    deltaTime_ = std::min(realDelta, Time::MAXIMUM_DELTA_TIME) * timeScale;
    time_ += deltaTime_;

    RunHooks(Phase::Input);

    fixedAccumulator_ += deltaTime_;
    // A fixed step is due once the accumulated time reaches it; the small slack keeps 0.02 steps
    // from slipping a frame through float rounding.
    int steps = 0;
    // With a fixedDeltaTime of 0.02 and 0.05 accumulated, two steps run and 0.01 is carried into
    // the next frame.
    while (fixedAccumulator_ + 1e-7 >= fixedDeltaTime && steps < 64) {
        inFixedStep_ = true;
        fixedTime_ += fixedDeltaTime;
        ForEachBehaviour([](Component* c) { c->FixedUpdate(); });
        RunHooks(Phase::PhysicsStep);
        inFixedStep_ = false;
        fixedAccumulator_ -= fixedDeltaTime;
        ++steps;
    }
    // At the limit the backlog is dropped, so that one slow frame does not load the following ones
    // with more steps.
    if (steps == 64) fixedAccumulator_ = 0;

    // Comes after the fixed steps, so a behaviour started here gets Update in this frame but its
    // first FixedUpdate in a later one.
    RunStarts();
    ForEachBehaviour([](Component* c) { c->Update(); });
    RunHooks(Phase::AfterUpdate);
    RunHooks(Phase::Tweens);
    RunHooks(Phase::Dispatcher);
    ForEachBehaviour([](Component* c) { c->LateUpdate(); });
    RunHooks(Phase::AfterLateUpdate);
    RunHooks(Phase::Render);
    // Objects destroyed during the frame exist until here, so Update, LateUpdate and the Render
    // hooks can still reach them.
    FlushDestroys();
    // Holes are closed only now, when no loop is walking the list.
    loop_.Compact();
    RunHooks(Phase::EndOfFrame);
}

void Engine::RunStarts() {
    // Behaviours enabled by a Start join the end of the list and start in this pass too.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        pendingStart_.Vacate(c);
        if (c->destroyRequested_ || c->gameObject()->IsDestroying()) continue;
        // Set before the call, so a behaviour that disables and enables itself inside Start goes
        // to loop_ and is not started twice.
        c->started_ = true;
        SafeCall(c, &Component::Start, "Start");
        // Start may have disabled the behaviour. It then stays out, and OnBehaviourEnabled adds it
        // when it is enabled again.
        if (c->enabledCalled_ && !c->destroying_) loop_.Add(c);
    }
    pendingStart_.Clear();
}

void Engine::OnBehaviourEnabled(Component* c) {
    if (!c->started_)
        pendingStart_.Add(c);
    else
        loop_.Add(c);
}

void Engine::OnBehaviourDisabled(Component* c) {
    // Holes, not swaps: the loops walking these lists must not skip or repeat anyone.
    loop_.Vacate(c);
    pendingStart_.Vacate(c);
}

Scene* Engine::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* s = scenes_.back().get();
    if (!activeScene_) activeScene_ = s;
    return s;
}

void Engine::UnloadScene(Scene* s) {
    if (!s || s == dontDestroyScene_) return;
    s->SetLoaded(false);
    // The roots come as a separate vector, so destroying them does not disturb this loop.
    for (GameObject* go : s->GetRootGameObjects())
        DestroyNow(go);
    // Looked up after the destroys, because an OnDestroy may create a scene and move the entries
    // of scenes_.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [s](auto& p) { return p.get() == s; });
    if (activeScene_ == s) activeScene_ = nullptr;
    if (it != scenes_.end()) scenes_.erase(it);
    // The first other scene takes over. If there is none, activeScene_ stays null and the next
    // object that needs a scene creates "Untitled".
    if (!activeScene_)
        for (auto& other : scenes_)
            if (other.get() != dontDestroyScene_) {
                activeScene_ = other.get();
                break;
            }
}

GameObject* Engine::CreateGameObject(const std::string& name, bool detached) {
    auto go = std::make_unique<GameObject>(name);
    // From here objects_ holds a raw pointer that owns the object; RemoveObjectRecord takes it
    // back into a unique_ptr and frees it.
    GameObject* raw = go.release();
    objects_.Add(raw);
    // A detached object gets no scene and is not activated until PlaceInScene is called on its
    // root.
    if (!detached) {
        if (!activeScene_) CreateScene("Untitled");
        raw->scene_ = activeScene_;
        raw->UpdateActiveInHierarchy(true);
    }
    return raw;
}

void Engine::PlaceInScene(GameObject* root, Scene* s) {
    if (!s) {
        if (!activeScene_) CreateScene("Untitled");
        s = activeScene_;
    }
    root->SetSceneRecursive(s);
    Transform* p = root->transform()->parent();
    // Under a parent the tree follows the parent's active state; a root without one counts as
    // having an active parent.
    root->UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    GameObject* root = go->transform()->root()->gameObject();
    if (root->IsDetached()) return;
    // The whole tree moves, even when go is a child deep inside it.
    root->SetSceneRecursive(dontDestroyScene_);
}

// Only queues the target; FlushDestroys does the work. Without a delay the target is marked at
// once, so the searches skip an object and a component gets no Start. With a delay it stays
// unmarked until due. Due times use scaled game time: a delay of 2 at time 10 gives 12, and a
// timeScale of 0 holds it back.
void Engine::Destroy(Object* o, float delay) {
    if (!o) return;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        if (go->destroying_) return;
        if (delay <= 0.f) go->destroying_ = true;
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("a transform cannot be destroyed; destroy its object instead");
            return;
        }
        if (delay <= 0.f) c->destroyRequested_ = true;
    } else {
        return;  // assets stay loaded
    }
    destroyQueue_.push_back({Ref<Object>(o), static_cast<float>(time_) + std::max(0.f, delay)});
}

void Engine::DestroyImmediate(Object* o) {
    if (!o) return;
    if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(c);
}

void Engine::FlushDestroys() {
    // OnDestroy may destroy more objects; those go in the same frame.
    for (int round = 0; round < 8 && !destroyQueue_.empty(); ++round) {
        destroyScratch_.clear();
        // After the swap, calls to Destroy from an OnDestroy fill destroyQueue_ while this round
        // walks the scratch list.
        std::swap(destroyScratch_, destroyQueue_);
        bool any = false;
        for (auto& p : destroyScratch_) {
            Object* o = p.target.get();
            // The target may have gone already, for instance with its parent.
            if (!o) continue;
            if (p.at > static_cast<float>(time_) + 1e-6f) {
                destroyQueue_.push_back(p);
                continue;
            }
            any = true;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
        // Only entries that are not due remain, so further rounds would just move them back and
        // forth.
        if (!any) break;
    }
}

namespace {
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    // A parent is listed before its children; DestroyNow relies on this order.
    out.push_back(go);
    for (Transform* c : go->transform()->children())
        CollectSubtree(c->gameObject(), out);
}
}  // namespace

void Engine::DestroyNow(GameObject* root) {
    if (!root) return;
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree);
    // The whole tree is marked before any callback runs, so a callback that looks at another
    // object of the tree sees that it is going.
    for (GameObject* go : tree)
        go->destroying_ = true;
    // OnDisable down the tree, then OnDestroy for everything that woke up.
    for (GameObject* go : tree) {
        if (!go->activeInHierarchy_) continue;
        go->activeInHierarchy_ = false;
        for (size_t i = 0; i < go->components_.size(); ++i)
            GameObject::RunDisable(go->components_[i].get());
    }
    for (GameObject* go : tree)
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            c->destroying_ = true;
            // A component that was never awoken gets no OnDestroy.
            if (c->awoken_) SafeCall(c, &Component::OnDestroy, "OnDestroy");
        }
    // Only the root has a parent that survives, so only this link must be cut.
    if (Transform* p = root->transform()->parent()) {
        auto& ch = p->children_;
        ch.erase(std::find(ch.begin(), ch.end(), root->transform()));
        root->transform()->parent_ = nullptr;
    }
    // Children first, so no parent is freed while a child still points at it.
    for (size_t i = tree.size(); i-- > 0;)
        RemoveObjectRecord(tree[i]);
}

void Engine::RemoveObjectRecord(GameObject* go) {
    // Removal happens outside the assert, which a build with NDEBUG drops together with its
    // argument.
    [[maybe_unused]] const bool listed = objects_.Remove(go);
    assert(listed);
    std::unique_ptr<GameObject> dying(go);
    // The children were freed before their parent, so these pointers are stale and are dropped
    // before the transform's destructor runs.
    dying->transform()->children_.clear();
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    if (!go || dynamic_cast<Transform*>(c)) return;
    c->destroying_ = true;
    GameObject::RunDisable(c);
    if (c->awoken_) SafeCall(c, &Component::OnDestroy, "OnDestroy");
    // An activation loop is walking this object's components, and erasing one now would shift the
    // entries under it.
    if (go->componentLoops_ > 0) {
        go->componentsRemoved_ = true;  // removed when the activation loop ends
        return;
    }
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

// Looks through all objects and returns the first match in list order, leaving out detached,
// inactive and dying ones.
GameObject* Engine::Find(const std::string& name) const {
    for (auto& go : objects_)
        if (!go->IsDetached() && go->activeInHierarchy() && !go->destroying_ && go->name() == name)
            return go;
    return nullptr;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (auto& go : objects_)
        if (!go->IsDetached() && go->activeInHierarchy() && !go->destroying_ && go->tag() == tag)
            return go;
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (!go->IsDetached() && go->activeInHierarchy() && !go->destroying_ && go->tag() == tag)
            out.push_back(go);
    return out;
}

void Engine::SetApplicationPause(bool pause) {
    if (paused == pause) return;
    paused = pause;
    // Reaches the behaviours in loop_, so one that is disabled or has not had its Start is not
    // told.
    ForEachBehaviour([pause](Component* c) { c->OnApplicationPause(pause); });
}

void Engine::SetApplicationFocus(bool focus) {
    if (focused == focus) return;
    focused = focus;
    ForEachBehaviour([focus](Component* c) { c->OnApplicationFocus(focus); });
}

int Engine::AddLowMemoryHandler(std::function<void()> h) {
    lowMemory_.emplace_back(nextLowMemoryId_, std::move(h));
    return nextLowMemoryId_++;
}

void Engine::RemoveLowMemoryHandler(int id) {
    std::erase_if(lowMemory_, [id](auto& p) { return p.first == id; });
}

void Engine::RaiseLowMemory() {
    // Handlers run from a copy, so they may add or remove handlers. One removed during the call is
    // still run this time.
    auto copy = lowMemory_;
    for (auto& [id, h] : copy)
        h();
}

// ---- Scenes

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (!Engine::Exists()) return out;
    for (auto& go : Engine::Get().objects())
        if (go->scene() == this && !go->transform()->parent()) out.push_back(go);
    return out;
}

// ---- Instantiate

namespace {

GameObject* CloneObject(const GameObject* src, CloneMap& map,
                        std::vector<std::pair<const Component*, Component*>>& comps) {
    Engine& e = Engine::Get();
    // Created detached, so the copy stays inactive while it is only partly built.
    GameObject* dst = e.CreateGameObject(src->name(), true);
    map.map[src] = dst;
    map.map[src->transform()] = dst->transform();
    dst->SetTag(src->tag());
    dst->SetLayer(src->layer());
    dst->SetActive(src->activeSelf());
    Transform* st = src->transform();
    Transform* dt = dst->transform();
    dt->SetLocalPosition(st->localPosition());
    dt->SetLocalRotation(st->localRotation());
    dt->SetLocalScale(st->localScale());
    for (auto& c : src->components()) {
        // The new object already has its own transform, whose values were copied above.
        if (c.get() == st || c->IsDestroying()) continue;
        const TypeInfo* info = TypeRegistry::Get().OfObject(*c);
        if (!info || !info->create) {
            Debug::LogError("cannot copy a component of '" + src->name() +
                            "': its type is not registered");
            continue;
        }
        Component* copy = dst->AddComponent(
            std::unique_ptr<Component>(static_cast<Component*>(info->create().release())));
        // The copy's object is not active yet, so this stores the flag without running OnEnable.
        copy->SetEnabled(c->enabled());
        map.map[c.get()] = copy;
        comps.emplace_back(c.get(), copy);
    }
    for (Transform* child : st->children()) {
        if (child->gameObject()->IsDestroying()) continue;
        GameObject* cc = CloneObject(child->gameObject(), map, comps);
        // False keeps the local position, rotation and scale just copied.
        cc->transform()->SetParent(dt, false);
    }
    return dst;
}

}  // namespace

GameObject* CloneTree(const GameObject* src, CloneMap* outMap) {
    CloneMap local;
    CloneMap& map = outMap ? *outMap : local;
    std::vector<std::pair<const Component*, Component*>> comps;
    GameObject* root = CloneObject(src, map, comps);
    // Fields wait until the whole tree exists. A component on the root may refer to a child, and
    // the map has that child's copy only once every object has been cloned.
    for (auto& [s, d] : comps)
        TypeRegistry::Get().OfObject(*s)->CopyFields(s, d, map);
    return root;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Debug::LogError("Instantiate: the object to copy is none");
        return nullptr;
    }
    GameObject* root = CloneTree(original, nullptr);
    root->SetName(original->name() + "(Clone)");
    if (parent) {
        // The copy first takes the original's world pose, which SetParent is then asked to keep.
        // Otherwise the copied local values apply under the new parent.
        if (worldPositionStays) {
            root->transform()->SetPosition(original->transform()->position());
            root->transform()->SetRotation(original->transform()->rotation());
        }
        root->transform()->SetParent(parent, worldPositionStays);
        // Comes last, because the copy can become active here and should have its parent and pose
        // by then.
        Engine::Get().PlaceInScene(root, parent->gameObject()->scene());
    } else {
        root->transform()->SetPosition(original->transform()->position());
        root->transform()->SetRotation(original->transform()->rotation());
        Engine::Get().PlaceInScene(root, nullptr);
    }
    return root;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    if (!original) {
        Debug::LogError("Instantiate: the object to copy is none");
        return nullptr;
    }
    GameObject* root = CloneTree(original, nullptr);
    root->SetName(original->name() + "(Clone)");
    // Parented first, so the position and rotation set next are final and are not taken relative
    // to the parent.
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    Engine::Get().PlaceInScene(root, parent ? parent->gameObject()->scene() : nullptr);
    return root;
}

}  // namespace engine
