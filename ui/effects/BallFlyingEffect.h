#pragma once
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "ui/effects/BaseFlyingEffect.h"

namespace engine {
class Camera;
class CanvasScaler;
class RectTransform;
class Transform;
}  // namespace engine

// The flying life ball: flies a spare-ball icon from a checkpoint's place on screen to a HUD
// life slot (in), or from the slot to the checkpoint where the ball respawns (out).
class BallFlyingEffect : public BaseFlyingEffect {
public:
    static void Reflect(engine::TypeBuilder<BallFlyingEffect>& t);

    engine::Ref<engine::RectTransform> parentCanvasRect;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::Transform> ballHolder;
    engine::Ref<engine::RectTransform> secondBallHolder;
    float targetScale = 0.3f;
    float outScale = 4.f;
    float duration = 1.f;
    float outDuration = 1.f;
    engine::Ease flyingEase = engine::Ease::OutCubic;
    engine::Ease outFlyingEase = engine::Ease::InCubic;

    void SetTargetPoint(engine::Transform* point);
    void SetCurrentCheckPoint(engine::Transform* point);
    engine::Transform* CurrentCheckPoint() const { return _currentCheckPoint.get(); }
    engine::Transform* TargetPoint() const { return _targetPoint.get(); }

    void ShowInEffect() override;
    void ShowOutEffect() override;
    // Screen pixels to canvas units at the screen's and the canvas's size of this moment; (0, 0)
    // while either has no size.
    engine::Vector2 ConvertPixelPositionFromCanvas(engine::Vector2 pixelPosition) const;
    // Whether a flight could be built now: the holder and both of its ends are known.
    bool CanShowIn() const;
    bool CanShowOut() const;
    bool IsFlyingIn() const { return _inSequence.IsPlaying(); }
    bool IsFlyingOut() const { return _outSequence.IsPlaying(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void SetTween() override;

private:
    // The icon of a flight that cannot be flown goes at once instead of waiting in the holder.
    static void ReleaseIcon(engine::Transform* holder, bool flying);

    engine::Vector2 _currentResolution{0.f};
    engine::Vector2 _referenceResolution{0.f};
    engine::Vector2 _convertedScreenPosition{0.f};
    engine::Sequence _inSequence;
    engine::Sequence _outSequence;
    engine::Ref<engine::Transform> _targetPoint;
    engine::Ref<engine::Transform> _currentCheckPoint;
    engine::Ref<engine::Camera> _mainCamera;
};
