#pragma once
#include <string>

#include "platform/core/Engine.h"

// Runs once per process before the first scene: the account settings (account.json in the data
// folder), the scene-loaded handler, the service objects, the attribution start-up, the
// low-memory handler, and the log switched off.
class ApplicationStart {
public:
    ApplicationStart() = delete;

    // The start-up hook (installed by the app before the first scene loads).
    static void OnStartBeforeSceneLoad();
    static void RegisterSceneEvent();
    static void RegisterServices();
    static void RegisterAppFlyer();
    static void OnLowMemory();

    // A scene-independent object named after the type's full name, carrying a new T.
    template <class T>
    static T* RegisterMonoService(const std::string& fullTypeName) {
        engine::GameObject* go = engine::Engine::Get().CreateGameObject("New Game Object");
        if (!fullTypeName.empty()) go->SetName(fullTypeName);
        engine::DontDestroyOnLoad(go);
        return go->AddComponent<T>();
    }

    // Makes a copy of the template stored at path; none when there is none.
    static engine::GameObject* RegisterPrefabService(const std::string& path);
    template <class T>
    static T& RegisterService();

    // Diagnosis runs keep the console on.
    static inline bool KeepLogOn = false;

private:
    static inline int _sceneLoadedHandler = 0;
};

#include "framework/app/SingletonClass.h"

template <class T>
T& ApplicationStart::RegisterService() {
    T& service = SingletonClass<T>::Instance();
    service.Init();
    return service;
}
