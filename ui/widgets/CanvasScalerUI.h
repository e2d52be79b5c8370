#pragma once
#include "platform/core/TypeRegistry.h"

namespace engine {
class Text;
}

// Picks the canvas scaler's width-or-height match from the canvas's aspect ratio: tall phones
// (2:1 or wider) keep the reference height, the rest the reference width.
class CanvasScalerUI : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<CanvasScalerUI>& t);

    bool AutoScale = true;
    float width = 0.f;
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::Text> txt2;

    // A rectangle without a size yet fits nothing and is fitted again at the next screen change.
    void SetScale();
    // Diagnostic read-out of two remote values.
    void SetText();
    void FetchNow();

    bool IsFitPending() const { return _pending; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnScreenChanged();
    bool _pending = false;
};
