#pragma once
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Event.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

// Fits a rectangle of its canvas to the screen's safe area. The first live instance watches the
// screen each frame for orientation, safe-area and resolution changes for all of them.
class CanvasHelper : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<CanvasHelper>& t);

    static inline std::vector<CanvasHelper*> helpers;
    static inline engine::Event<> OnResolutionOrOrientationChanged;
    static inline bool screenChangeVarsInitialized = false;
    static inline engine::ScreenOrientation lastOrientation =
        engine::ScreenOrientation::LandscapeLeft;
    static inline engine::Vector2 lastResolution{0.f, 0.f};
    static inline engine::Rect lastSafeArea{};

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> safeAreaTransform;

    // A canvas without a pixel size yet fits nothing and is fitted again at the next change.
    void ApplySafeArea();
    bool IsFitPending() const { return _fitPending; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyScreenChanged();
    static void OrientationChanged();
    static void ResolutionChanged();
    static void SafeAreaChanged();
    static void RefitPending();

    engine::CompositeDisposable _disposable;
    bool _fitPending = false;
};
