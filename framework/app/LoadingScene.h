#pragma once
#include "framework/app/IProgress.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"

// The loading screen: loads the play scene in place of itself, filling a bar as it goes.
class LoadingScene : public engine::Component, public IProgress<float> {
public:
    static void Reflect(engine::TypeBuilder<LoadingScene>& t) {
        t.Field("loadingBar", &LoadingScene::loadingBar);
    }

    engine::Ref<engine::Image> loadingBar;

    void Awake() override;
    void Start() override;
    // A progress of 0.9 is a finished load waiting for activation, so it shows a full bar.
    void Report(float value) override;

    static constexpr float START_DELAY = 0.05f;
    static constexpr float LOADED_PROGRESS = 0.9f;

private:
    engine::Task LoadMainScene();
};
