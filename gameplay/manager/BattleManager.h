#pragma once
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/CancellationTokenSource.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/rx/Event.h"

class FootballBotController;

namespace engine {
class VirtualCamera;
}

namespace Velmaro::Scripts::GameEntities::Levels {
class FootballPitchLevel;
class FootballPitchObserver;
}  // namespace Velmaro::Scripts::GameEntities::Levels
namespace Velmaro::Scripts::GameEntities::Player {
class BallController;
}

namespace Velmaro::Scripts::Manager {

class BallSpawnerGameManager;

// Runs the football battle from its enable: the waiting view, the player's ball, the football,
// the opponent search, the next rounds after goals and the football's return after a fall.
// Every wait is bound to the enable: disabling ends them all.
class BattleManager : public engine::Component {
public:
    using BallController = GameEntities::Player::BallController;
    using FootballPitchLevel = GameEntities::Levels::FootballPitchLevel;
    using FootballPitchObserver = GameEntities::Levels::FootballPitchObserver;

    static constexpr const char* BALL_GRAPHIC_KEY = "_ballGraphic";

    static void Reflect(engine::TypeBuilder<BattleManager>& t);

    engine::Ref<BallSpawnerGameManager> ballSpawner;
    engine::Ref<FootballPitchObserver> footballPitchObserver;
    engine::Ref<FootballPitchLevel> pitchLevel;
    engine::Ref<FootballBotController> footballBot;
    engine::Ref<engine::GameObject> footBall;
    engine::Ref<engine::Transform> ballContainer;
    engine::Ref<engine::VirtualCamera> followPlayerCamera;
    engine::Ref<engine::VirtualCamera> waitOpponentCamera;
    engine::Ref<engine::VirtualCamera> lockPlayerCamera;
    engine::Ref<engine::VirtualCamera> lockRedGoalCamera;
    engine::Ref<engine::VirtualCamera> lockBlueGoalCamera;
    float minWaitingForMatch = 3.f;
    float maxWaitingForMatch = 3.5f;
    float tinyWaitingTime = 0.1f;
    float waitingForRespawnFootball = 1.f;
    float waitingForRematch = 1.5f;
    float minRandomRange = 1.f;
    float maxRandomRange = 2.f;
    // A player's ball that fell off the pitch stands on its spawn point again after this.
    float waitingForRespawnPlayer = 1.f;

    engine::Event<> OnRematch;
    engine::Event<std::string> OnSetOpponentName;
    engine::Event<> OnOpponentReady;
    engine::Event<> OnMatchReady;

    // The opponent's target: the football itself, or a point 1 to 2 units from it on the
    // pitch. With no football, its spawn point.
    engine::Vector3 GetRandomPositionAroundFootball(bool goToBall);

    engine::GameObject* CurrentFootball() const { return _currentFootball.get(); }
    FootballBotController* CurrentOpponent() const { return _currentOpponent.get(); }
    BallController* CurrentPlayer() const { return _currentPlayer.get(); }
    bool IsMatchReady() const { return _isMatchReady; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Fn>
    void ForEachCamera(Fn&& fn) const;
    void SpawnPlayer();
    void SpawnFootball();
    void SpawnOpponent();
    void ReturnOpponent();
    engine::Vector3 FootballPosition() const;
    void OnFootballFall();
    void OnPitchRematch();
    void OnPlayerFallen();
    engine::Task SearchOpponentAsync(engine::CancellationToken token);
    engine::Task RespawnFootballAsync(engine::CancellationToken token);
    engine::Task RematchAsync(engine::CancellationToken token);
    engine::Task RespawnPlayerAsync(engine::CancellationToken token);

    engine::Ref<engine::Transform> _minHorizontalPoint;
    engine::Ref<engine::Transform> _maxHorizontalPoint;
    engine::Ref<engine::Transform> _minVerticalPoint;
    engine::Ref<engine::Transform> _maxVerticalPoint;
    // One per enable, cancelled on disable (and so on destroy).
    engine::CancellationTokenSource _source;
    engine::CancellationToken _token;
    engine::Ref<engine::GameObject> _currentFootball;
    engine::Ref<FootballBotController> _currentOpponent;
    engine::Ref<BallController> _currentPlayer;
    bool _isFootballRespawning = false;
    bool _isPlayerRespawning = false;
    bool _isMatchReady = false;
};

}  // namespace Velmaro::Scripts::Manager
