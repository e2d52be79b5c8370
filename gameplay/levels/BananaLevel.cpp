/*
 * Fills the course in Awake: bots start at the first checkpoint and are given the waypoint graph,
 * and bananas go under their markers. SpawnBananas fills two parallel lists, by which ReleaseLevel
 * tells the bananas that are still this level's and sends just those back to the pool.
 */
#include "gameplay/levels/BananaLevel.h"

#include "framework/pool/SimplePool.h"
#include "gameplay/entities/BallGraphics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace Velmaro::Scripts::GameEntities::Levels {

void BananaLevel::Reflect(engine::TypeBuilder<BananaLevel>& t) {
    t.Field("bananaPickUp", &BananaLevel::bananaPickUp)
        .Field("botController", &BananaLevel::botController)
        .Field("waypointContainer", &BananaLevel::waypointContainer)
        .Field("bananaContainer", &BananaLevel::bananaContainer)
        .Field("ballGraphicDatabase", &BananaLevel::ballGraphicDatabase)
        .Field("botContainer", &BananaLevel::botContainer)
        .Field("maxBotCount", &BananaLevel::maxBotCount);
}

void BananaLevel::Awake() {
    BaseLevel::Awake();
    SpawnBots();
    SpawnBananas();
}

int BananaLevel::ChooseSkinIndex(int drawn, int size) {
    // An empty database has no skin to give, and nothing to wrap the bump around.
    if (size <= 0) return -1;
    // Only a fresh draw is stored: with size 5, the draws 4, 4, 4 give 4, 0, 0 while _currentIndex
    // stays 4.
    if (drawn == _currentIndex) return (drawn + 1) % size;
    _currentIndex = drawn;
    return drawn;
}

void BananaLevel::SpawnBots() {
    BotController* prefab = botController.get();
    if (!prefab) return;
    // Without a container the bots still go with the level when it is destroyed.
    engine::Transform* parent = botContainer ? botContainer.get() : transform();
    const engine::Transform* start = FirstCheckPoint();
    // A level without a first checkpoint starts its bots at its own position.
    const engine::Vector3 at = start ? start->position() : transform()->position();
    const Database::BallGraphicDatabase* skins = ballGraphicDatabase.get();
    // A missing database counts as zero skins, so the skinCount test in the loop also guards the
    // skins pointer.
    const int skinCount = skins ? skins->Size() : 0;
    for (int i = 0; i < maxBotCount; ++i) {
        BotController* bot = SimplePool::Spawn(prefab, parent, at, engine::Quat::identity);
        if (!bot) continue;
        if (skinCount > 0) {
            const int index = ChooseSkinIndex(engine::Random::Range(0, skinCount), skinCount);
            if (BallGraphics* graphics = bot->ballGraphics.get())
                graphics->InitGraphic(skins->GetBallGraphic(index));
        }
        bot->InitWayPath(waypointContainer.get());
    }
}

void BananaLevel::SpawnBananas() {
    PickUp* prefab = bananaPickUp.get();
    engine::Transform* markers = bananaContainer.get();
    if (!prefab || !markers) return;
    // Each banana goes under its marker, not under the markers' parent, so spawning does not
    // change the list being walked.
    for (engine::Transform* marker : markers->children()) {
        PickUp* banana = SimplePool::Spawn(prefab, marker, marker->position(), marker->rotation());
        if (!banana) continue;
        _bananaPickUps.emplace_back(banana);
        // Pushed together with the banana, and a failed spawn adds to neither list, so equal
        // indexes stay a pair.
        _bananaMarkers.emplace_back(marker);
    }
}

void BananaLevel::ReleaseLevel() {
    // The base returns the coins and keys in its own list; the bananas are not in it and need the
    // loop below.
    BaseLevel::ReleaseLevel();
    for (size_t i = 0; i < _bananaPickUps.size(); ++i) {
        PickUp* banana = _bananaPickUps[i].get();
        // A collected banana is parked already, or out again for someone else.
        if (!banana || !banana->gameObject()->activeSelf()) continue;
        if (banana->transform()->parent() != _bananaMarkers[i].get()) continue;
        // Off the marker too, so the parked banana does not go with the level.
        banana->DespawnSelf();
    }
    _bananaPickUps.clear();
    _bananaMarkers.clear();
}

}  // namespace Velmaro::Scripts::GameEntities::Levels
