/*
 * Prepares the process before the first scene, in a fixed order: settings, scene handler,
 * services, low-memory handler, and last the log switch. Services are components on objects that
 * outlive scene changes. The ads client is not started with them; its Init is called from the
 * scene-loaded handler.
 */
#include "framework/app/ApplicationStart.h"

#include "framework/ads/AdmobAppOpenService.h"
#include "framework/ads/MaxAdsClient.h"
#include "framework/config/AppConfig.h"
#include "framework/config/FirebaseService.h"
#include "framework/userlog/UserLogServer.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneManager.h"
#include "platform/sdk/AttributionStarter.h"

using Brastel::Scripts::Business::Context::AdsClient::MaxAdsClient;
using Brastel::Scripts::Common::UserLogServer::UserLogServer;

void ApplicationStart::OnStartBeforeSceneLoad() {
    // Before the services that take their keys and unit ids from it.
    AppConfig::Load(engine::Engine::Get().settings.dataPath);
    // Added before the first scene loads, so that scene is reported too.
    RegisterSceneEvent();
    RegisterServices();
    engine::Application::AddLowMemoryHandler(&ApplicationStart::OnLowMemory);
    // Comes last, so that messages from the steps above can still reach the log.
    if (!KeepLogOn) engine::Debug::SetLogEnabled(false);
}

void ApplicationStart::RegisterSceneEvent() {
    _sceneLoadedHandler =
        engine::SceneManager::AddSceneLoaded([](engine::Scene* scene, engine::LoadSceneMode) {
            UserLogServer::LogServer().LogScene(scene->name());
            // Runs for each loaded scene, so Init is called once per scene load and not once per
            // process.
            Singleton<MaxAdsClient>::Instance()->Init();
        });
}

void ApplicationStart::RegisterServices() {
    RegisterMonoService<FirebaseService>("FirebaseService");
    RegisterMonoService<AdsClient::Admob::AdmobAppOpenService>(
        "AdsClient.Admob.AdmobAppOpenService");
    RegisterAppFlyer();
}

void ApplicationStart::RegisterAppFlyer() {
    auto* starter = RegisterMonoService<engine::AttributionStarter>("engine.AttributionStarter");
    // Set right after the add, so before its first frame, when it starts the SDK.
    starter->appId = AppConfig::AppFlyerAppId;
    // The values are copied here once; a later change to AppConfig would not reach the starter.
    starter->devKey = AppConfig::AppFlyerDevKey;
    starter->getConversionData = true;
}

void ApplicationStart::OnLowMemory() {
    engine::Resources::Get().UnloadUnusedAssets();
}

engine::GameObject* ApplicationStart::RegisterPrefabService(const std::string& path) {
    auto* prefab = engine::Resources::Get().Load<engine::GameObject>(path);
    return prefab ? engine::Instantiate(prefab) : nullptr;
}
