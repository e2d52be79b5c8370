#pragma once
#include <vector>

#include "gameplay/bots/BotController.h"
#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/levels/PickUp.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace Velmaro::Scripts::GameEntities::Levels {

// A course filled with bot balls on the level's waypoint graph and with bananas to collect.
class BananaLevel : public BaseLevel {
public:
    static void Reflect(engine::TypeBuilder<BananaLevel>& t);

    engine::Ref<PickUp> bananaPickUp;
    engine::Ref<BotController> botController;
    engine::Ref<engine::Transform> waypointContainer;
    engine::Ref<engine::Transform> bananaContainer;
    engine::Ref<Database::BallGraphicDatabase> ballGraphicDatabase;
    engine::Ref<engine::Transform> botContainer;
    int maxBotCount = 6;

    // The bananas this level spawned and has not given back yet.
    const std::vector<engine::Ref<PickUp>>& BananaPickUps() const { return _bananaPickUps; }
    int CurrentIndex() const { return _currentIndex; }

    // Turns a draw from [0, size) into a bot's skin index: a repeat of the last kept draw moves
    // on by one without being kept. -1 when there is no skin to give.
    int ChooseSkinIndex(int drawn, int size);

    void ReleaseLevel() override;
    void Awake() override;

private:
    void SpawnBots();
    void SpawnBananas();

    int _currentIndex = -1;
    std::vector<engine::Ref<PickUp>> _bananaPickUps;
    // Parallel to _bananaPickUps: the marker each one was placed under. A banana no longer
    // there was collected and has since gone to someone else.
    std::vector<engine::Ref<engine::Transform>> _bananaMarkers;
};

}  // namespace Velmaro::Scripts::GameEntities::Levels
