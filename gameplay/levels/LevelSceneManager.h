/*
 * Declares the component with two groups of state: the references and options a scene fills in
 * through Reflect, and the private progress of one run. The private references change during play
 * as balls are spawned, fall and pass checkpoints.
 */
#pragma once
#include <string>

#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/vcam/VirtualCamera.h"

// Drives a stand-alone test scene: one level template (or a bare floor) to roll on, with no
// menus, no spare balls and no chain. Every fall respawns at the last checkpoint.
class LevelSceneManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LevelSceneManager>& t);

    // True loads the level named by levelName and hides groundFloor; false keeps the floor and
    // spawns at ballSpawnerPoint.
    bool isManualBuildWorld = false;
    // Name below LevelPaths/; when empty, a manual build spawns nothing.
    std::string levelName;
    int _ballGraphicIndex = 0;
    engine::Ref<engine::Transform> ballSpawnerPoint;
    engine::Ref<engine::Transform> ballControllerContainer;
    engine::Ref<engine::GameObject> groundFloor;
    engine::Ref<Velmaro::Scripts::GameEntities::Database::BallGraphicDatabase> graphicDatabase;
    engine::Ref<Velmaro::Scripts::GameEntities::Player::BallController> ballPrefab;
    engine::Ref<engine::VirtualCamera> followCamera;

    void Awake() override;
    void Start() override;

private:
    void SpawnBall(engine::Transform* point);
    void OnCheckPoint(engine::Transform* checkPoint);
    engine::Task RespawnAsync(engine::CancellationToken token);

    std::string levelPath;
    engine::CancellationToken _token;
    engine::Ref<Velmaro::Scripts::GameEntities::Levels::BaseLevel> _currentLevel;
    engine::Ref<Velmaro::Scripts::GameEntities::Player::BallController> _currentBall;
    // Holds the ball that fell from the start of a respawn until it is despawned.
    engine::Ref<Velmaro::Scripts::GameEntities::Player::BallController> _fallenBall;
    engine::Ref<engine::Transform> _currentCheckPoint;
};
