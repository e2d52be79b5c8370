#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/ui/Canvas.h"

namespace engine {

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

void CanvasScaler::Awake() {
    _canvas = GetComponent<Canvas>();
    if (_canvas) _canvas->_scaler = this;
}

void CanvasScaler::OnDestroy() {
    if (_canvas && _canvas->_scaler == this) _canvas->_scaler = nullptr;
}

float CanvasScaler::ComputeScale(float w, float h) const {
    float s = 1.f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        s = scaleFactor;
    } else if (referenceResolution.x > 0.f && referenceResolution.y > 0.f && w > 0.f && h > 0.f) {
        float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                // Blend in log space so 0.5 treats doubling and halving alike.
                float m = Mathf::Clamp01(matchWidthOrHeight);
                s = std::pow(2.f, Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), m));
                break;
            }
            case ScreenMatchMode::Expand:
                s = std::min(sx, sy);
                break;
            case ScreenMatchMode::Shrink:
                s = std::max(sx, sy);
                break;
        }
    }
    return std::isfinite(s) && s > 1e-4f ? s : 1.f;
}

}  // namespace engine
