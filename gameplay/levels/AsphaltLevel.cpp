/*
 * Records balls in finishing order: the trigger subscription made in Awake appends each arriving
 * ball to _racerBalls, and GetPlayerRank searches that list for the player's ball by tag.
 */
#include "gameplay/levels/AsphaltLevel.h"

#include "platform/core/GameObject.h"
#include "platform/rx/Observables.h"

namespace Velmaro::Scripts::GameEntities::Levels {

namespace {
const std::string PLAYER_TAG = "Player";
}  // namespace

void AsphaltLevel::Reflect(engine::TypeBuilder<AsphaltLevel>& t) {
    t.Field("waypointContainer", &AsphaltLevel::waypointContainer)
        .Field("startPoints", &AsphaltLevel::startPoints)
        .Field("finishLineCollider", &AsphaltLevel::finishLineCollider);
}

void AsphaltLevel::Awake() {
    BaseLevel::Awake();
    engine::Collider* finishLine = finishLineCollider.get();
    // Without a finish collider no arrival is recorded, so the rank stays at -1.
    if (!finishLine) return;
    engine::Observables::OnTriggerEnter(finishLine)
        .Subscribe([this](engine::Collider* const& other) { OnFinishLineEnter(other); })
        .AddTo(this);
}

void AsphaltLevel::OnFinishLineEnter(engine::Collider* other) {
    if (!other || !other->gameObject()) return;
    if (auto* ball = other->gameObject()->GetComponent<BaseBallController>())
        _racerBalls.emplace_back(ball);
}

int AsphaltLevel::GetPlayerRank() const {
    int rank = -1;
    for (size_t i = 0; i < _racerBalls.size(); ++i) {
        const BaseBallController* ball = _racerBalls[i].get();
        // There is no break, so a later crossing overwrites an earlier one: arrivals of bot,
        // player, bot, player give 3, not 1.
        if (ball && ball->gameObject()->CompareTag(PLAYER_TAG)) rank = static_cast<int>(i);
    }
    return rank;
}

}  // namespace Velmaro::Scripts::GameEntities::Levels
