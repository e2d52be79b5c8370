#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace engine {
class Camera;
class CanvasScaler;
class RectTransform;
class Transform;
}  // namespace engine

namespace Velmaro::Scripts::GameEntities {
class BallGraphics;
}

class BallFlyingEffect;
class BallGraphicProperty;

// Spawns the flying life icons on GetLifeBall (checkpoint to HUD) and RespawnBallLife (HUD to
// checkpoint), dressed in the current skin, and hands them to the flying effect.
class CheckPointBallSpawner : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<CheckPointBallSpawner>& t);

    engine::Ref<engine::RectTransform> parentCanvasRect;
    engine::Ref<Velmaro::Scripts::GameEntities::BallGraphics> ballLife;
    engine::Ref<Velmaro::Scripts::GameEntities::BallGraphics> outBallLife;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::RectTransform> secondRect;
    engine::Ref<::BallFlyingEffect> ballFlying;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::Camera> _mainCamera;

    void SpawnInPreview(engine::Transform* dummyPoint);
    void SpawnOutPreview();
    engine::Vector2 ConvertPixelPositionFromCanvas(engine::Vector2 pixelPosition) const;
    // The skin of the icons; none keeps the templates' look.
    void UpdateBallGraphicsProperty(const BallGraphicProperty* property);

    const BallGraphicProperty* BallGraphic() const { return _ballGraphic; }

    void Awake() override;
    void Start() override;

private:
    engine::Vector2 _referenceResolution{0.f};
    engine::Vector2 _currentResolution{0.f};
    const BallGraphicProperty* _ballGraphic = nullptr;
};
