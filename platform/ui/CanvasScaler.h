#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class Canvas;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Sets the canvas's pixels per unit from the screen size. With ScaleWithScreenSize and
// MatchWidthOrHeight, matchWidthOrHeight 0 keeps the reference width, 1 the reference height,
// values between blend the two in log space.
class CanvasScaler : public Component {
public:
    static void Reflect(TypeBuilder<CanvasScaler>& t);
    bool IsBehaviour() const override { return false; }

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution{800.f, 600.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;
    float scaleFactor = 1.f;  // ConstantPixelSize

    // Pixels per canvas unit for a screen of this size; always positive and finite.
    float ComputeScale(float screenWidth, float screenHeight) const;

    void Awake() override;
    void OnDestroy() override;

private:
    Canvas* _canvas = nullptr;
};

}  // namespace engine
