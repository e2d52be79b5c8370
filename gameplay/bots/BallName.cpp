/*
 * Picks a name on Awake, random from the database or the fallback without one, and writes it to
 * the ball controller on the same object.
 */
#include "gameplay/bots/BallName.h"

#include <string>

#include "gameplay/entities/BaseBallController.h"
#include "platform/core/GameObject.h"

void BallName::Reflect(engine::TypeBuilder<BallName>& t) {
    t.Field("namesDatabase", &BallName::namesDatabase);
}

void BallName::Awake() {
    SetName();
}

// Can be called again to draw a new name; without a controller the name is dropped.
void BallName::SetName() {
    using Velmaro::Scripts::GameEntities::BaseBallController;
    const auto* database = namesDatabase.get();
    std::string name = database ? database->GetRandomName() : std::string(FALLBACK_NAME);
    if (auto* ball = gameObject()->GetComponent<BaseBallController>())
        ball->BallName = std::move(name);
}
