#pragma once
#include "gameplay/traps/BaseTrap.h"
#include "gameplay/traps/RotateDirection.h"
#include "platform/physics/Rigidbody.h"

namespace Velmaro::Scripts::GameEntities::Trap {

// A pendulum swinging angle degrees either side of its rest pose, its mace spinning.
class SwingTrap : public BaseTrap {
public:
    engine::Ref<engine::Rigidbody> pendulumPivot;
    engine::Ref<engine::Transform> mace;
    float angle = 30.f;
    float speed = 1.f;
    float maceSpinningSpeed = 10.f;  // degrees per physics step
    float startTime = 0.f;
    Player::RotateDirection rotateDirection = Player::RotateDirection::Right;

    static void Reflect(engine::TypeBuilder<SwingTrap>& t);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Attack() override;
    void ResetState() override;

    const engine::Quaternion& StartAngle() const { return _startAngle; }
    const engine::Quaternion& EndAngle() const { return _endAngle; }

private:
    engine::Quaternion Tilted(const engine::Quaternion& from, float degrees) const;

    float _startTime = 0.f;
    engine::Quaternion _startAngle{1, 0, 0, 0};
    engine::Quaternion _endAngle{1, 0, 0, 0};
    // The pivot's authored pose relative to its parent, restored on reset.
    engine::Quaternion _restRotation{1, 0, 0, 0};
};

}  // namespace Velmaro::Scripts::GameEntities::Trap
