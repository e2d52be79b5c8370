#pragma once
#include <string_view>

#include "gameplay/traps/BaseTrap.h"
#include "gameplay/traps/RotateDirection.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/ForceMode.h"

namespace Velmaro::Scripts::GameEntities::Trap {

// A pad that kicks any ball rolling into its trigger, whether or not its level is live.
class BoostTrap : public BaseTrap {
public:
    static constexpr std::string_view PLAYER_TAG = "Player";
    static constexpr std::string_view ENEMY_TAG = "Enemy";
    static constexpr std::string_view ATTACK_KEY = "Attack";

    engine::Ref<engine::AudioClip> boostClip;
    float boostForce = 1500.f;
    Player::RotateDirection direction = Player::RotateDirection::Up;
    engine::ForceMode boostForceMode = engine::ForceMode::Impulse;

    static void Reflect(engine::TypeBuilder<BoostTrap>& t);

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    int _attackHashKey = 0;
};

}  // namespace Velmaro::Scripts::GameEntities::Trap
