#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Engine.h"

// Base of the per-scene holders under which pooled objects are parked.
class SimpleContainer : public engine::Component {};

// A lazily made holder object of kind T in the current scene, named after T. It lives with its
// scene, so the first use after a scene change makes a new one.
template <class T>
class SimpleContainerOf : public SimpleContainer {
public:
    static T* Instance() {
        if (!_instance) {
            engine::GameObject* go = engine::Engine::Get().CreateGameObject(PlainName());
            _instance = go->AddComponent<T>();
        }
        return _instance.get();
    }
    static engine::Transform* InstanceTransform() { return Instance()->transform(); }

private:
    static std::string PlainName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> d(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string n = status == 0 && d ? d.get() : typeid(T).name();
        auto colon = n.rfind("::");
        return colon == std::string::npos ? n : n.substr(colon + 2);
    }
    static inline engine::Ref<T> _instance;
};
