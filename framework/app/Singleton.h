#pragma once
#include "platform/core/Engine.h"

// Base of the process-wide service components. Instance returns the one instance, finding it in
// the loaded scenes or making it on demand; the first instance survives scene loads and later
// duplicates destroy their own object.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (T* t = _instance.get()) return t;
        if (T* found = engine::FindObjectOfType<T>()) {
            _instance = found;
            // Found before its own creation hook ran: keep and set it up here, once.
            found->SetUp();
            return found;
        }
        engine::GameObject* go = engine::Engine::Get().CreateGameObject("New Game Object");
        go->AddComponent<T>();  // the creation hook stores it
        return _instance.get();
    }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!_instance) {
            _instance = self;
            SetUp();
        } else if (_instance.get() != self) {
            engine::Destroy(gameObject());
        } else {
            SetUp();
        }
    }

    virtual void OnAwake() {}
    virtual void Init() {}

protected:
    static bool HasInstance() { return static_cast<bool>(_instance); }

private:
    void SetUp() {
        if (_setUp) return;
        _setUp = true;
        engine::DontDestroyOnLoad(gameObject());
        OnAwake();
    }
    bool _setUp = false;
    static inline engine::Ref<T> _instance;
};
