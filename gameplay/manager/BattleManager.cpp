/*
 * Drives a match from an enable to the next disable. OnEnable resets the state, connects cameras
 * and listeners, puts the player's ball and the football on their spots and starts the opponent
 * search, whose last step lets the player move. Later falls and rematch signals arrive as events,
 * and their routines wait before calling SpawnPlayer or SpawnFootball again. Those routines take
 * the current _token, which OnDisable cancels, and the two respawn flags keep a second respawn of
 * the same kind from starting meanwhile. The football and the opponent come from SimplePool, so
 * they can carry state from an earlier use.
 */
#include "gameplay/manager/BattleManager.h"

#include <algorithm>

#include "framework/pool/SimplePool.h"
#include "gameplay/bots/BallName.h"
#include "gameplay/bots/FootballBotController.h"
#include "gameplay/entities/BallController.h"
#include "gameplay/entities/BallGraphics.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/CameraManager.h"
#include "gameplay/manager/DummyCollider.h"
#include "gameplay/manager/FootballPitchLevel.h"
#include "gameplay/manager/FootballPitchObserver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rx/Disposable.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/vcam/VirtualCamera.h"

namespace Velmaro::Scripts::Manager {

// Registers the scene references and the tuning values by name. State that belongs to a running
// match, such as _currentFootball or _isMatchReady, is left out because OnEnable and the spawn
// methods set it.
void BattleManager::Reflect(engine::TypeBuilder<BattleManager>& t) {
    t.Field("ballSpawner", &BattleManager::ballSpawner)
        .Field("footballPitchObserver", &BattleManager::footballPitchObserver)
        .Field("pitchLevel", &BattleManager::pitchLevel)
        .Field("footballBot", &BattleManager::footballBot)
        .Field("footBall", &BattleManager::footBall)
        .Field("ballContainer", &BattleManager::ballContainer)
        .Field("followPlayerCamera", &BattleManager::followPlayerCamera)
        .Field("waitOpponentCamera", &BattleManager::waitOpponentCamera)
        .Field("lockPlayerCamera", &BattleManager::lockPlayerCamera)
        .Field("lockRedGoalCamera", &BattleManager::lockRedGoalCamera)
        .Field("lockBlueGoalCamera", &BattleManager::lockBlueGoalCamera)
        .Field("minWaitingForMatch", &BattleManager::minWaitingForMatch)
        .Field("maxWaitingForMatch", &BattleManager::maxWaitingForMatch)
        .Field("tinyWaitingTime", &BattleManager::tinyWaitingTime)
        .Field("waitingForRespawnFootball", &BattleManager::waitingForRespawnFootball)
        .Field("waitingForRematch", &BattleManager::waitingForRematch)
        .Field("minRandomRange", &BattleManager::minRandomRange)
        .Field("maxRandomRange", &BattleManager::maxRandomRange)
        .Field("waitingForRespawnPlayer", &BattleManager::waitingForRespawnPlayer);
}

// Register on enable and Unregister on disable both walk this one list, so a camera added here is
// covered by both. The loop takes pointers to the Ref fields to avoid copying them, and unset
// cameras are skipped.
template <class Fn>
void BattleManager::ForEachCamera(Fn&& fn) const {
    for (const auto* camera : {&followPlayerCamera, &waitOpponentCamera, &lockPlayerCamera,
                               &lockRedGoalCamera, &lockBlueGoalCamera})
        if (engine::VirtualCamera* c = camera->get()) fn(c);
}

// Keeps the pitch's four border markers for GetRandomPositionAroundFootball. With no pitch they
// stay empty and the target points are not limited.
void BattleManager::Awake() {
    if (FootballPitchLevel* pitch = pitchLevel.get()) {
        _minHorizontalPoint = pitch->minHorizontalPoint;
        _maxHorizontalPoint = pitch->maxHorizontalPoint;
        _minVerticalPoint = pitch->minVerticalPoint;
        _maxVerticalPoint = pitch->maxVerticalPoint;
    }
}

void BattleManager::OnEnable() {
    // A cancelled source can't be used again, so each enable gets a new one. It must exist before
    // the subscription and the search below, which take _token.
    _source = engine::CancellationTokenSource();
    _token = _source.Token();
    // A disable during a respawn wait ends that routine before it clears its flag. Without this
    // reset, falls would be ignored for the whole next match.
    _isFootballRespawning = false;
    _isPlayerRespawning = false;
    _isMatchReady = false;
    // A second match on the same pitch plays against a new opponent, not two.
    ReturnOpponent();

    ForEachCamera([](engine::VirtualCamera* c) { CameraManager::Register(c); });
    FootballBotController::OnCloseTarget.Add(this, &BattleManager::GetRandomPositionAroundFootball);
    FootballPitchLevel* pitch = pitchLevel.get();
    if (pitch)
        if (DummyCollider* fall = pitch->CheckFootballFall.get())
            fall->OnCollideFootball.Add(this, &BattleManager::OnFootballFall);
    if (FootballPitchObserver* observer = footballPitchObserver.get())
        observer->OnRematch.Add(this, &BattleManager::OnPitchRematch);
    // Bound to the token instead of being removed by hand, which is why OnDisable has no matching
    // line for it.
    BallController::OnFallen().Subscribe([this](const bool&) { OnPlayerFallen(); }).AddTo(_token);
    if (engine::VirtualCamera* wait = waitOpponentCamera.get()) CameraManager::SwitchCamera(wait);
    SpawnPlayer();
    SpawnFootball();
    // A disable between a goal and the next round cancelled that round's start: the new
    // football starts one.
    if (FootballPitchObserver* observer = footballPitchObserver.get()) observer->OpenRound();
    SearchOpponentAsync(_token).Forget();
}

void BattleManager::OnDisable() {
    // Ends the pending waits and the fall subscription. The balls and the opponent stay where they
    // are: the next OnEnable returns or replaces them.
    _source.Cancel();
    ForEachCamera([](engine::VirtualCamera* c) { CameraManager::Unregister(c); });
    FootballBotController::OnCloseTarget.Remove(this,
                                                &BattleManager::GetRandomPositionAroundFootball);
    if (FootballPitchLevel* pitch = pitchLevel.get())
        if (DummyCollider* fall = pitch->CheckFootballFall.get())
            fall->OnCollideFootball.Remove(this, &BattleManager::OnFootballFall);
    if (FootballPitchObserver* observer = footballPitchObserver.get())
        observer->OnRematch.Remove(this, &BattleManager::OnPitchRematch);
}

// Used for the first spawn and for each respawn. With no spawner or no spawn point it returns
// early and the present ball stays current.
void BattleManager::SpawnPlayer() {
    BallSpawnerGameManager* spawner = ballSpawner.get();
    FootballPitchLevel* pitch = pitchLevel.get();
    engine::Transform* point = pitch ? pitch->PlayerSpawnPoint() : nullptr;
    if (!spawner || !point) return;
    // Read before the spawn so that the old ball can be returned afterwards. If the spawner's
    // current ball is still the same one, it must not be despawned, since it is the ball about to
    // be used.
    BallController* previous = _currentPlayer.get();
    spawner->SpawnIndividualBall(point, followPlayerCamera.get());
    BallController* ball = spawner->CurrentBall();
    if (previous && previous != ball) SimplePool::Despawn(previous->gameObject());
    _currentPlayer = ball;
    if (!ball) return;
    ball->ResetRotation(point);
    // It stands still on its spot until the match is ready.
    ball->SetBallPhysicActive(false);
    // The lock camera has to be aimed again at each spawn, or it would keep following the ball
    // that was just replaced.
    if (engine::VirtualCamera* lock = lockPlayerCamera.get()) {
        lock->SetFollow(ball->transform());
        lock->SetLookAt(ball->transform());
    }
}

void BattleManager::SpawnFootball() {
    // The old football goes back before the checks below, so there is at most one at a time. If
    // the prefab or the spawn point is missing, the pitch is left without a football and
    // FootballPosition falls back to another point.
    if (engine::GameObject* old = _currentFootball.get()) SimplePool::Despawn(old);
    _currentFootball = {};
    engine::GameObject* prefab = footBall.get();
    FootballPitchLevel* pitch = pitchLevel.get();
    engine::Transform* point = pitch ? pitch->FootballSpawnPoint() : nullptr;
    if (!prefab || !point) return;
    engine::GameObject* football =
        SimplePool::Spawn(prefab, pitch->BallContainer(), point->position(), point->rotation());
    // A football taken back from the pool would keep the speed it fell with.
    if (auto* body = football ? football->GetComponent<engine::Rigidbody>() : nullptr) {
        body->SetVelocity(engine::Vec3::zero);
        body->SetAngularVelocity(engine::Vec3::zero);
    }
    _currentFootball = football;
}

void BattleManager::ReturnOpponent() {
    if (FootballBotController* old = _currentOpponent.get()) SimplePool::Despawn(old->gameObject());
    _currentOpponent = {};
}

// Doesn't return an earlier opponent itself; it relies on the ReturnOpponent call in OnEnable.
void BattleManager::SpawnOpponent() {
    FootballPitchLevel* pitch = pitchLevel.get();
    engine::Transform* point = pitch ? pitch->OpponentSpawnPoint() : nullptr;
    if (!footballBot || !point) return;
    FootballBotController* bot = SimplePool::Spawn(footballBot.get(), ballContainer.get(),
                                                   point->position(), point->rotation());
    if (!bot) return;
    // A bot taken back from the pool is a new opponent: a new name too.
    if (BallName* name = bot->GetComponent<BallName>()) name->SetName();
    if (auto* graphics = bot->ballGraphics.get())
        graphics->InitRandomGraphics(engine::PlayerPrefs::GetInt(BALL_GRAPHIC_KEY, 0));
    // Set before the event is raised, so a listener that asks for CurrentOpponent() already gets
    // the new bot.
    _currentOpponent = bot;
    OnSetOpponentName.Invoke(bot->BallName);
}

// Tries the football if it is active in the scene, then its spawn point, then this object's own
// position, so the bot has a target even between two footballs.
engine::Vector3 BattleManager::FootballPosition() const {
    if (const engine::GameObject* football = _currentFootball.get();
        football && football->activeInHierarchy())
        return football->transform()->position();
    if (const FootballPitchLevel* pitch = pitchLevel.get())
        if (engine::Transform* point = pitch->FootballSpawnPoint()) return point->position();
    return transform()->position();
}

engine::Vector3 BattleManager::GetRandomPositionAroundFootball(bool goToBall) {
    const engine::Vector3 football = FootballPosition();
    if (goToBall) return football;
    // The direction is drawn in three dimensions but its y part is dropped, so range is the
    // largest horizontal distance, not a fixed one. With range 2 and direction (0.6, 0.8, 0), the
    // point lies 1.2 from the football along x. Its height stays the football's.
    const float range = engine::Random::Range(minRandomRange, maxRandomRange);
    const engine::Vector3 direction = engine::Random::onUnitSphere();
    engine::Vector3 point(football.x + range * direction.x, football.y,
                          football.z + range * direction.z);
    const auto clampTo = [](float value, const engine::Transform* a, const engine::Transform* b,
                            float (*axis)(const engine::Vector3&)) {
        // One missing marker leaves that axis unlimited. The two markers may stand in either
        // order, while std::clamp needs the lower bound first, hence the min and max: with markers
        // at 5 and -5, a value of 6.2 becomes 5.
        if (!a || !b) return value;
        const float p = axis(a->position());
        const float q = axis(b->position());
        return std::clamp(value, std::min(p, q), std::max(p, q));
    };
    point.x = clampTo(point.x, _minHorizontalPoint.get(), _maxHorizontalPoint.get(),
                      [](const engine::Vector3& v) { return v.x; });
    point.z = clampTo(point.z, _minVerticalPoint.get(), _maxVerticalPoint.get(),
                      [](const engine::Vector3& v) { return v.z; });
    return point;
}

void BattleManager::OnFootballFall() {
    // The football can touch the catcher more than once on its way down.
    if (_isFootballRespawning) return;
    _isFootballRespawning = true;
    RespawnFootballAsync(_token).Forget();
}

// The token is a parameter, so the routine keeps the one of the enable that started it, even after
// OnEnable has replaced _token.
engine::Task BattleManager::RespawnFootballAsync(engine::CancellationToken token) {
    co_await engine::Task::Delay(waitingForRespawnFootball, token);
    // Cleared only after the wait, so further touches of the catcher during it start nothing.
    _isFootballRespawning = false;
    SpawnFootball();
}

void BattleManager::OnPitchRematch() {
    RematchAsync(_token).Forget();
}

engine::Task BattleManager::RematchAsync(engine::CancellationToken token) {
    co_await engine::Task::Delay(waitingForRematch, token);
    // The round starts with the football back on its spot; goals count again from here.
    SpawnFootball();
    if (FootballPitchObserver* observer = footballPitchObserver.get()) observer->OpenRound();
    // Raised last, so listeners find the new football in place and the round open.
    OnRematch.Invoke();
}

void BattleManager::OnPlayerFallen() {
    // A further fall reported during the wait is dropped; the pending respawn already covers it.
    if (_isPlayerRespawning) return;
    _isPlayerRespawning = true;
    RespawnPlayerAsync(_token).Forget();
}

engine::Task BattleManager::RespawnPlayerAsync(engine::CancellationToken token) {
    co_await engine::Task::Delay(waitingForRespawnPlayer, token);
    _isPlayerRespawning = false;
    SpawnPlayer();
    // SpawnPlayer leaves the ball frozen. After the match has begun it must be released here;
    // before that, SearchOpponentAsync releases it.
    if (_isMatchReady)
        if (BallController* ball = _currentPlayer.get()) ball->ActiveBall();
}

// The opening sequence of a match. With the default times, a drawn wait of 3.2 brings the opponent
// at 3.2 and the match start at 3.3.
engine::Task BattleManager::SearchOpponentAsync(engine::CancellationToken token) {
    if (FootballPitchLevel* pitch = pitchLevel.get()) pitch->IsWaiting = true;
    co_await engine::Task::Delay(engine::Random::Range(minWaitingForMatch, maxWaitingForMatch),
                                 token);
    SpawnOpponent();
    OnOpponentReady.Invoke();
    co_await engine::Task::Delay(tinyWaitingTime, token);
    // Raised before _isMatchReady is set, so a listener that asks IsMatchReady() during this event
    // still gets false.
    OnMatchReady.Invoke();
    if (engine::VirtualCamera* lock = lockPlayerCamera.get()) CameraManager::SwitchCamera(lock);
    if (FootballPitchLevel* pitch = pitchLevel.get()) pitch->IsWaiting = false;
    _isMatchReady = true;
    // Reads _currentPlayer only now, because a fall during the search may have replaced the ball
    // spawned in OnEnable.
    if (BallController* ball = _currentPlayer.get()) ball->ActiveBall();
}

}  // namespace Velmaro::Scripts::Manager
