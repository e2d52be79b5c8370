#pragma once
#include "gameplay/traps/BaseTrap.h"
#include "platform/physics/Rigidbody.h"

namespace Velmaro::Scripts::GameEntities::Trap {

// A wall of spikes that thrusts out to its to-point, rests, pulls back to its from-point, rests.
class SpikeWallTrap : public BaseTrap {
public:
    engine::Ref<engine::Rigidbody> spikeBody;  // on a direct child of the trap's object
    float collapseSpeed = 1.f;
    float thrustSpeed = 2.f;
    float delayDuration = 1.f;
    float minDistance = 0.02f;
    engine::Vector3 localFromPosition{0.f};
    engine::Vector3 localToPosition{0.f};

    static void Reflect(engine::TypeBuilder<SpikeWallTrap>& t);

    void Start() override;
    void FixedUpdate() override;
    void Attack() override;
    void ResetState() override;

    bool Switch() const { return _switch; }
    const engine::Vector3& TargetPosition() const { return _targetPosition; }
    float CurrentSpeed() const { return _movingSpeed; }

private:
    void HeadForCurrentEnd();

    bool _switch = true;
    float _movingSpeed = 0.f;
    float _delay = 0.f;
    engine::Vector3 _targetPosition{0.f};
    engine::Vector3 _worldFromPosition{0.f};
    engine::Vector3 _worldToPosition{0.f};
};

}  // namespace Velmaro::Scripts::GameEntities::Trap
