/*
 * Keeps a rectangle inside the screen's safe area by setting its anchors. Live instances sit in a
 * shared list, and the last seen orientation, resolution and safe area are shared statics. Each
 * instance subscribes to the frame update, but only the first in the list compares the screen with
 * those values. It then refits the rectangles or raises the shared event, which CanvasScalerUI
 * also listens to.
 */
#include "ui/widgets/CanvasHelper.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/rx/Observables.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

engine::Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()),
            static_cast<float>(engine::Screen::height())};
}

}  // namespace

void CanvasHelper::Reflect(engine::TypeBuilder<CanvasHelper>& t) {
    t.Field("canvas", &CanvasHelper::canvas)
        .Field("safeAreaTransform", &CanvasHelper::safeAreaTransform);
}

void CanvasHelper::Awake() {
    if (std::find(helpers.begin(), helpers.end(), this) == helpers.end()) helpers.push_back(this);
    // Only the first instance records the starting values; a later one overwriting them could hide
    // a change not yet handled.
    if (!screenChangeVarsInitialized) {
        lastOrientation = engine::Screen::orientation();
        lastResolution = ScreenSize();
        lastSafeArea = engine::Screen::safeArea();
        screenChangeVarsInitialized = true;
    }
    ApplySafeArea();
    // All instances subscribe, so when the first is destroyed the next in the list takes over
    // without any handover.
    _disposable.Add(engine::Observables::EveryUpdate().Subscribe(
        [this](const int64_t&) { ApplyScreenChanged(); }));
}

void CanvasHelper::OnDestroy() {
    helpers.erase(std::remove(helpers.begin(), helpers.end(), this), helpers.end());
    _disposable.Dispose();
}

void CanvasHelper::ApplySafeArea() {
    engine::RectTransform* target = safeAreaTransform.get();
    if (!target) return;
    engine::Canvas* c = canvas.get();
    const engine::Rect pixels = c ? c->pixelRect() : engine::Rect{};
    // A zero size would mean dividing by zero below, so the fit is postponed. The warning appears
    // only for a missing canvas, and once per wait, since _fitPending is then already set.
    if (pixels.width <= 0.f || pixels.height <= 0.f) {
        if (!c && !_fitPending)
            engine::Debug::LogWarning("CanvasHelper: '" + gameObject()->name() +
                                      "' has no canvas; the safe area is fitted once it has one");
        _fitPending = true;
        return;
    }
    _fitPending = false;
    const engine::Rect safe = engine::Screen::safeArea();
    // Anchors are fractions of the canvas. On 1000 x 2000 pixels, a safe area at y 100 that is
    // 1000 wide and 1800 high gives (0, 0.05) to (1, 0.95).
    target->SetAnchorMin({safe.x / pixels.width, safe.y / pixels.height});
    target->SetAnchorMax(
        {(safe.x + safe.width) / pixels.width, (safe.y + safe.height) / pixels.height});
}

void CanvasHelper::ApplyScreenChanged() {
    if (helpers.empty() || helpers.front() != this) return;
    bool changed = false;
    if (engine::Application::isMobilePlatform() &&
        engine::Screen::orientation() != lastOrientation) {
        OrientationChanged();
        changed = true;
    }
    // This refits every instance by itself, so it does not set changed.
    if (!(engine::Screen::safeArea() == lastSafeArea)) SafeAreaChanged();
    const engine::Vector2 size = ScreenSize();
    if (size.x != lastResolution.x || size.y != lastResolution.y) {
        ResolutionChanged();
        changed = true;
    }
    if (changed) RefitPending();
}

void CanvasHelper::OrientationChanged() {
    lastOrientation = engine::Screen::orientation();
    // Storing the resolution here too keeps a rotation from raising the event a second time in the
    // resolution check of the same frame.
    lastResolution = ScreenSize();
    OnResolutionOrOrientationChanged.Invoke();
}

void CanvasHelper::SafeAreaChanged() {
    lastSafeArea = engine::Screen::safeArea();
    for (CanvasHelper* h : helpers)
        h->ApplySafeArea();
}

void CanvasHelper::ResolutionChanged() {
    lastResolution = ScreenSize();
    OnResolutionOrOrientationChanged.Invoke();
}

void CanvasHelper::RefitPending() {
    // Rectangles that are already fitted are left alone; they move only when the safe area itself
    // changes.
    for (CanvasHelper* h : helpers)
        if (h->_fitPending) h->ApplySafeArea();
}
