#pragma once
#include <string>

#include "gameplay/traps/BaseTrap.h"
#include "gameplay/traps/DummyTrap.h"

namespace Velmaro::Scripts::GameEntities::Trap {

// A hammer swung by its animator while active; its head knocks whatever it hits, live or not.
class HammerTrap : public BaseTrap {
public:
    static constexpr float HIT_FORCE = 20.f;

    engine::Ref<engine::Transform> hammerArm;
    engine::Ref<DummyTrap> dummyTrap;
    std::string attackKey = "Active";

    static void Reflect(engine::TypeBuilder<HammerTrap>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void Attack() override;
    void ResetState() override;

    void OnHammerHit(const engine::Collision& collision);

private:
    int _attackTrigger = 0;
    // The arm's authored pose, so a reset in a turned level keeps the level's frame.
    engine::Quaternion _armRestRotation{1, 0, 0, 0};
};

}  // namespace Velmaro::Scripts::GameEntities::Trap
