#pragma once
#include <memory>

#include "framework/ads/MainThreadInbox.h"
#include "framework/app/Singleton.h"
#include "platform/async/Routine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/AppState.h"

namespace AdsClient::Admob {

class AdmobOpenApp;

// The app-open ads of the second ad SDK: shows the held ad on each return to the foreground,
// unless the ads client asked to skip that return, and checks the first load after start.
class AdmobAppOpenService : public Singleton<AdmobAppOpenService> {
public:
    using Inbox = Brastel::Scripts::Business::Context::AdsClient::MainThreadInbox;

    // The next return to the foreground may show an ad.
    bool CanShow = true;

    AdmobAppOpenService();
    ~AdmobAppOpenService() override;

    static void Reflect(engine::TypeBuilder<AdmobAppOpenService>& t);

    void OnAppStateChanged(engine::AppState state);
    engine::Routine LoadFirstimeAppOpen();

    // Where the SDK's callbacks wait for the main thread.
    const std::shared_ptr<Inbox>& MainThread() const { return _inbox; }
    AdmobOpenApp* OpenApp() const { return _admobOpenApp.get(); }

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<Inbox> _inbox = std::make_shared<Inbox>();
    std::unique_ptr<AdmobOpenApp> _admobOpenApp;
};

}  // namespace AdsClient::Admob
