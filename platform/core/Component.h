#pragma once
#include "platform/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

// A behaviour attached to a scene object. The hooks have the engine's usual meaning; the frame
// loop calls them only while the component is enabled and its object active in the hierarchy.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Set by the type registry; lets the loader and Instantiate copy editor fields.
    virtual const TypeInfo* Type() const { return nullptr; }

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    // Physics callbacks.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    // Components that never take part in the frame loop (transforms, colliders, renderers) say so,
    // so the loop does not visit them.
    virtual bool IsBehaviour() const { return true; }

    bool IsDestroying() const { return destroying_; }
    bool HasStarted() const { return started_; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    bool destroyRequested_ = false;
    int32_t loopIndex_ = -1;   // slot in the engine's update list
    int32_t startIndex_ = -1;  // slot in the engine's pending-start list
};

}  // namespace engine
