#include "ui/effects/CheckPointBallSpawner.h"

#include "gameplay/database/BallGraphicProperty.h"
#include "gameplay/entities/BallGraphics.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "ui/effects/BallFlyingEffect.h"

void CheckPointBallSpawner::Reflect(engine::TypeBuilder<CheckPointBallSpawner>& t) {
    t.Field("parentCanvasRect", &CheckPointBallSpawner::parentCanvasRect)
        .Field("ballLife", &CheckPointBallSpawner::ballLife)
        .Field("outBallLife", &CheckPointBallSpawner::outBallLife)
        .Field("rect", &CheckPointBallSpawner::rect)
        .Field("secondRect", &CheckPointBallSpawner::secondRect)
        .Field("ballFlying", &CheckPointBallSpawner::ballFlying)
        .Field("canvasScaler", &CheckPointBallSpawner::canvasScaler)
        .Field("_mainCamera", &CheckPointBallSpawner::_mainCamera);
}

void CheckPointBallSpawner::Awake() {}

void CheckPointBallSpawner::Start() {}

void CheckPointBallSpawner::SpawnInPreview(engine::Transform* dummyPoint) {
    (void)dummyPoint;
}

void CheckPointBallSpawner::SpawnOutPreview() {}

engine::Vector2 CheckPointBallSpawner::ConvertPixelPositionFromCanvas(
    engine::Vector2 pixelPosition) const {
    (void)pixelPosition;
    return engine::Vector2(0.f);
}

void CheckPointBallSpawner::UpdateBallGraphicsProperty(const BallGraphicProperty* property) {
    _ballGraphic = property;
}
