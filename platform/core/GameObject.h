#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class Scene;
class Transform;

// A scene object: name, tag, layer, own active flag, a transform and an ordered list of
// components. It owns its components; its scene owns it (children through their parent).
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    Transform* transform() const { return transform_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool a);

    Scene* scene() const { return scene_; }
    // Detached objects (templates, objects being built by the loader) live in no scene and get
    // no lifecycle calls until they are placed in one.
    bool IsDetached() const { return scene_ == nullptr; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool IsDestroying() const { return destroying_; }

    // Told right after a component's OnDisable (deactivation, disabling or destruction); the
    // async module cancels the tokens bound to the component's enabled span.
    static inline void (*componentDisabled)(Component*) = nullptr;

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;
    Component* Attach(std::unique_ptr<Component> c);
    static void RunAwake(Component* c);
    static void RunEnable(Component* c);
    static void RunDisable(Component* c);
    void OnParentChanged();
    void UpdateActiveInHierarchy(bool parentActive);
    void SetSceneRecursive(Scene* s);
    // Components destroyed while a loop walks the list stay in it until the loop ends.
    void BeginComponentLoop() { ++componentLoops_; }
    void EndComponentLoop();

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true once placed in a scene
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    int32_t registryIndex_ = -1;  // slot in the engine's object list
    int componentLoops_ = 0;
    bool componentsRemoved_ = false;  // destroyed components wait in the list
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine

#include "platform/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !IsDetached()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children())
        if (auto* t = c->gameObject()->template GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !IsDetached()) return;
    GetComponents<T>(out);
    for (Transform* c : transform_->children())
        c->gameObject()->template GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->template GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
