#pragma once
#include "gameplay/traps/BaseTrap.h"

namespace Velmaro::Scripts::GameEntities::Trap {

// Fires a pooled bullet out of its shot point every delayPerShot seconds of active time.
class CanonTrap : public BaseTrap {
public:
    engine::Ref<engine::GameObject> canonBullet;
    engine::Ref<engine::Transform> shotPoint;
    float delayPerShot = 2.f;
    float shotForce = 20.f;

    static void Reflect(engine::TypeBuilder<CanonTrap>& t);

    void Update() override;
    void Attack() override;

    // Shot clock, seconds of active time since the last shot.
    float Duration() const { return _duration; }

private:
    float _duration = 0.f;
};

}  // namespace Velmaro::Scripts::GameEntities::Trap
