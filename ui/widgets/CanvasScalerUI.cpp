/*
 * Sets the canvas scaler's match value once the canvas has a size. Awake makes the first attempt;
 * if the rectangle is still empty, the component listens to CanvasHelper's shared event and
 * retries on each screen change until it succeeds. The remaining methods show or fetch remote
 * config values and take no part in the scaling.
 */
#include "ui/widgets/CanvasScalerUI.h"

#include "framework/config/ZephylRemoteConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/widgets/CanvasHelper.h"

void CanvasScalerUI::Reflect(engine::TypeBuilder<CanvasScalerUI>& t) {
    t.Field("AutoScale", &CanvasScalerUI::AutoScale)
        .Field("width", &CanvasScalerUI::width)
        .Field("txt", &CanvasScalerUI::txt)
        .Field("txt2", &CanvasScalerUI::txt2)
        .Method("SetText", &CanvasScalerUI::SetText)
        .Method("FetchNow", &CanvasScalerUI::FetchNow);
}

void CanvasScalerUI::Awake() {
    SetScale();
}

void CanvasScalerUI::OnDestroy() {
    // The event is static and outlives this component, so a listener still waiting has to be
    // removed here.
    CanvasHelper::OnResolutionOrOrientationChanged.Remove(this, &CanvasScalerUI::OnScreenChanged);
}

void CanvasScalerUI::OnScreenChanged() {
    if (_pending) SetScale();
}

void CanvasScalerUI::SetScale() {
    if (!AutoScale) return;
    auto* scaler = GetComponent<engine::CanvasScaler>();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!scaler || !rect) {
        engine::Debug::LogWarning("CanvasScalerUI: '" + gameObject()->name() +
                                  "' needs a canvas scaler and a rect transform beside it");
        return;
    }
    const engine::Rect r = rect->rect();
    if (r.width <= 0.f || r.height <= 0.f) {
        // A canvas laid out before the screen has a size: try again when it gets one.
        if (!_pending) {
            _pending = true;
            CanvasHelper::OnResolutionOrOrientationChanged.Add(this,
                                                               &CanvasScalerUI::OnScreenChanged);
        }
        return;
    }
    // After a successful fit the listener goes, so later screen changes do not pick the match
    // again.
    if (_pending) {
        _pending = false;
        CanvasHelper::OnResolutionOrOrientationChanged.Remove(this,
                                                              &CanvasScalerUI::OnScreenChanged);
    }
    // For example, 2400 x 1080 gives about 2.22 and matches height (1), while 1920 x 1080 gives
    // about 1.78 and matches width (0). Exactly 2 counts as wide.
    scaler->matchWidthOrHeight = r.width / r.height >= 2.f ? 1.f : 0.f;
}

void CanvasScalerUI::SetText() {
    // The second argument is the fallback, shown when the config has no value for the key.
    if (engine::Text* t = txt.get())
        t->SetText(ZephylRemoteConfig::GetStringConfig("cappingtimeinter", "xxx"));
    if (engine::Text* t = txt2.get())
        t->SetText(ZephylRemoteConfig::GetBoolConfig("isturnonads", false) ? "True" : "False");
}

void CanvasScalerUI::FetchNow() {
    ZephylRemoteConfig::FetchDataNow();
}
