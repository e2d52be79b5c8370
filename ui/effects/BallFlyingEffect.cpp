#include "ui/effects/BallFlyingEffect.h"

#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

void BallFlyingEffect::Reflect(engine::TypeBuilder<BallFlyingEffect>& t) {
    t.Field("parentCanvasRect", &BallFlyingEffect::parentCanvasRect)
        .Field("canvasScaler", &BallFlyingEffect::canvasScaler)
        .Field("ballHolder", &BallFlyingEffect::ballHolder)
        .Field("secondBallHolder", &BallFlyingEffect::secondBallHolder)
        .Field("targetScale", &BallFlyingEffect::targetScale)
        .Field("outScale", &BallFlyingEffect::outScale)
        .Field("duration", &BallFlyingEffect::duration)
        .Field("outDuration", &BallFlyingEffect::outDuration)
        .Field("flyingEase", &BallFlyingEffect::flyingEase)
        .Field("outFlyingEase", &BallFlyingEffect::outFlyingEase);
}

void BallFlyingEffect::Awake() {}

void BallFlyingEffect::Start() {}

void BallFlyingEffect::OnDestroy() {}

void BallFlyingEffect::SetTargetPoint(engine::Transform* point) {
    _targetPoint = point;
}

void BallFlyingEffect::SetCurrentCheckPoint(engine::Transform* point) {
    _currentCheckPoint = point;
}

void BallFlyingEffect::ShowInEffect() {}

void BallFlyingEffect::ShowOutEffect() {}

void BallFlyingEffect::SetTween() {}

engine::Vector2 BallFlyingEffect::ConvertPixelPositionFromCanvas(
    engine::Vector2 pixelPosition) const {
    (void)pixelPosition;
    return engine::Vector2(0.f);
}
