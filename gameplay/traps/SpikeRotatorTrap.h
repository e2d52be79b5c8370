#pragma once
#include "gameplay/traps/BaseTrap.h"
#include "gameplay/traps/RotateDirection.h"
#include "platform/physics/Rigidbody.h"

namespace Velmaro::Scripts::GameEntities::Trap {

// A spiky body turning about one of its own axes, reversing every switchTime if switchable.
class SpikeRotatorTrap : public BaseTrap {
public:
    float spinningSpeed = 10.f;  // degrees per second
    engine::Ref<engine::Rigidbody> rotateBody;
    bool switchable = false;
    float switchTime = 3.f;
    Player::RotateDirection rotateDirection = Player::RotateDirection::Right;

    static void Reflect(engine::TypeBuilder<SpikeRotatorTrap>& t);

    void Awake() override;
    void Update() override;
    void Attack() override;
    void ResetState() override;

    bool Flipped() const { return _flip; }
    float Duration() const { return _duration; }

protected:
    float _duration = 0.f;
    bool _flip = false;

private:
    // The body's authored pose relative to its parent, restored on reset.
    engine::Quaternion _restRotation{1, 0, 0, 0};
};

}  // namespace Velmaro::Scripts::GameEntities::Trap
