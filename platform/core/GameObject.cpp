/*
 * Drives component lifecycle calls as objects are attached, activated or reparented. Activation
 * flows down the transform tree: each object combines its parent's state with its own flag, runs
 * its components' hooks on a change, then passes the result to its children. Per-component flags
 * keep repeated passes from calling a hook twice, and detached objects get no calls.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"

namespace engine {

// The transform bypasses Attach and is marked awoken, so RunAwake skips it. The list owns it as
// the first entry; transform_ only points at it.
GameObject::GameObject(std::string name) {
    name_ = std::move(name);
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->awoken_ = true;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int l) {
    if (l >= 0 && l < LayerMask::COUNT) layer_ = l;
}

void GameObject::RunAwake(Component* c) {
    if (c->awoken_ || c->destroying_) return;
    c->awoken_ = true;
    Engine::SafeCall(c, &Component::Awake, "Awake");
}

void GameObject::RunEnable(Component* c) {
    if (c->enabledCalled_ || !c->enabled_ || c->destroying_) return;
    // Set before the hook so that a disable from inside OnEnable finds it true and runs the
    // matching OnDisable.
    c->enabledCalled_ = true;
    Engine::SafeCall(c, &Component::OnEnable, "OnEnable");
    // OnEnable may have disabled it again.
    if (c->enabledCalled_ && c->IsBehaviour()) Engine::Get().OnBehaviourEnabled(c);
}

void GameObject::RunDisable(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    if (c->IsBehaviour()) Engine::Get().OnBehaviourDisabled(c);
    Engine::SafeCall(c, &Component::OnDisable, "OnDisable");
    if (componentDisabled) componentDisabled(c);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    // The component is already in the list, so its Awake can find it through GetComponent. Awake
    // may also deactivate the object, hence the second check.
    if (activeInHierarchy_ && !IsDetached()) {
        RunAwake(raw);
        if (activeInHierarchy_ && !raw->destroying_) RunEnable(raw);
    }
    return raw;
}

void GameObject::SetActive(bool a) {
    if (activeSelf_ == a) return;
    activeSelf_ = a;
    if (IsDetached()) return;
    Transform* p = transform_->parent();
    UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::OnParentChanged() {
    if (IsDetached()) return;
    Transform* p = transform_->parent();
    // The scene changes before activation, so hooks already see the new one.
    if (p && p->gameObject()->scene_ != scene_) SetSceneRecursive(p->gameObject()->scene_);
    UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && !IsDetached();
    if (now == activeInHierarchy_) {
        // Children may still differ (a child placed under an active parent).
        if (now)
            for (size_t i = 0; i < transform_->children_.size(); ++i)
                transform_->children_[i]->gameObject()->UpdateActiveInHierarchy(true);
        return;
    }
    activeInHierarchy_ = now;
    // A hook may destroy a sibling at once: it stays in the list (skipped) until the loop ends.
    BeginComponentLoop();
    if (now) {
        // Awake and OnEnable per component, then down the tree.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            // Indexing copes with hooks that add components and reallocate the list.
            Component* c = components_[i].get();
            RunAwake(c);
            if (activeInHierarchy_) RunEnable(c);
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i)
            RunDisable(components_[i].get());
    }
    EndComponentLoop();
    // Passes the member, not now: if Awake deactivated this object, the children must receive
    // false.
    for (size_t i = 0; i < transform_->children_.size(); ++i)
        transform_->children_[i]->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::EndComponentLoop() {
    // With nested loops the count goes from 2 to 1 and returns; only the outermost loop erases.
    if (--componentLoops_ > 0 || !componentsRemoved_) return;
    componentsRemoved_ = false;
    std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->destroying_; });
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (Transform* c : transform_->children_)
        c->gameObject()->SetSceneRecursive(s);
}

}  // namespace engine
