/*
 * Prepares what the level tests share: the loaded coin, key, checkpoint and skin assets, and
 * helpers that assemble levels from them. A test optionally makes a game manager, builds a
 * template, instantiates it with Make and then advances the engine in steps. The pool, the time
 * scale, the portal event and the layer names are static state, so they are reset around each
 * test. The asset pointers are filled in by SetUp and can be used in any test body.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/pool/PickUpContainer.h"
#include "framework/pool/SimplePool.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/levels/CheckPoint.h"
#include "gameplay/levels/PickUp.h"
#include "gameplay/levels/Portal.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/traps/BaseTrap.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/rx/MessageBroker.h"
#include "support/EngineFixture.h"

namespace Levels = Velmaro::Scripts::GameEntities::Levels;
namespace Manager = Velmaro::Scripts::Manager;
using Velmaro::Scripts::GameEntities::Database::BallGraphicDatabase;
using Velmaro::Scripts::GameEntities::Trap::BaseTrap;

// How many of each piece a test level template has.
struct Shape {
    int coins = 3;
    int keys = 1;
    // Zero is allowed: the first checkpoint then falls back to the level's root.
    int checkPoints = 2;
    int traps = 2;
    int plainChildren = 1;  // children of the trap and checkpoint parents without the component
};

// A trap that counts its resets.
class ProbeTrap : public BaseTrap {
public:
    // Does not call the base version, so a reset changes nothing here but the count.
    void ResetState() override { ++resets; }
    int resets = 0;
};

// A fresh engine with the gameplay types and the shipped level pieces; level templates are built
// detached in code (or loaded) and instantiated as the level window does.
class LevelTest : public EngineFixture {
protected:
    engine::HostSettings Settings() override {
        engine::HostSettings s;
        s.dataPath = TempDir();
        return s;
    }
    // The engine comes first, then the types and meshes, and then the assets that are built from
    // them. A fatal failure here keeps the test body from running, so the helpers can use the
    // loaded pointers without checking them.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameplayTypes();
        engine::RegisterType<ProbeTrap, BaseTrap>("ProbeTrap");
        engine::PrimitiveMeshes::RegisterAll();
        // Tests compare exact stack counts, which would be wrong if an earlier test had left
        // objects parked.
        SimplePool::ClearPool();
        std::string error;
        ASSERT_TRUE(engine::ProjectSettings::Load(error)) << error;
        skins = engine::Resources::Get().Load<BallGraphicDatabase>("database/BallGraphicDatabase");
        ASSERT_NE(skins, nullptr);
        coin = engine::Resources::Get().Load<PickUp>("templates/pieces/Coin");
        key = engine::Resources::Get().Load<PickUp>("templates/pieces/Key");
        checkPoint =
            engine::Resources::Get().Load<engine::GameObject>("templates/pieces/CheckPoint");
        ASSERT_TRUE(coin && key && checkPoint);
    }
    // The pool and the portal event are emptied while the engine still exists, as they can hold on
    // to its objects. The time scale is restored here as well because a test that stops early may
    // leave it at zero.
    void TearDown() override {
        SimplePool::ClearPool();
        Portal::OnAppearChangeWorld.Clear();
        engine::Time::SetTimeScale(1.f);
        EngineFixture::TearDown();
        engine::LayerMask::ResetNames();
    }

    // The play scene's game manager with its ball spawner, made before any level.
    Manager::GameManager* MakeGameManager(int life = 2, int skin = 0) {
        engine::GameObject* go = eng().CreateGameObject("GameManager", true);
        // The member follows the latest call and stays null in tests that make no manager.
        spawner = go->AddComponent<Manager::BallSpawnerGameManager>();
        spawner->ballGraphicDatabase = skins;
        auto* gm = go->AddComponent<Manager::GameManager>();
        gm->graphicDatabase = skins;
        gm->ballSpawnerGameManager = spawner;
        eng().PlaceInScene(go, nullptr);
        // After its creation, which reads the stored count.
        spawner->SetLife(life);
        gm->SetBallGraphicIndex(skin);
        return gm;
    }

    engine::GameObject* Detached(const std::string& name, engine::GameObject* parent,
                                 const engine::Vector3& at = engine::Vector3(0.f)) {
        engine::GameObject* go = eng().CreateGameObject(name, true);
        // The parent is set without keeping the world position, and the position is then given
        // locally, so the offset is relative to the parent. A null parent leaves the object as a
        // root.
        if (parent) go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(at);
        return go;
    }

    // A level template: markers, checkpoints from the shipped piece, probe traps, a finish
    // trigger and a lock gate, all its points.
    Levels::BaseLevel* MakeTemplate(const Shape& s = {}) {
        engine::GameObject* root = Detached("Level", nullptr);
        auto* level = root->AddComponent<Levels::BaseLevel>();
        auto* coins = Detached("Coins", root);
        // No two markers share a position, so a test can tell from a pick-up's place which marker
        // it came from: coins stand at z 2, 3 and 4, the key at z 10.
        for (int i = 0; i < s.coins; ++i)
            Detached("Coin" + std::to_string(i), coins, {1.f, 0.f, 2.f + i});
        auto* keys = Detached("Keys", root);
        for (int i = 0; i < s.keys; ++i)
            Detached("Key" + std::to_string(i), keys, {-1.f, 0.f, 10.f + i});
        auto* traps = Detached("Traps", root);
        for (int i = 0; i < s.traps; ++i)
            Detached("Trap" + std::to_string(i), traps)->AddComponent<ProbeTrap>();
        auto* checkPoints = Detached("CheckPoints", root);
        // Added after the traps but before the checkpoints, so under the checkpoint parent the
        // plain children have the lowest indices.
        for (int i = 0; i < s.plainChildren; ++i) {
            Detached("Plain", traps);
            Detached("Plain", checkPoints);
        }
        for (int i = 0; i < s.checkPoints; ++i) {
            engine::CloneMap map;
            engine::GameObject* cp = engine::CloneTree(checkPoint, &map);
            cp->transform()->SetParent(checkPoints->transform(), false);
            cp->transform()->SetLocalPosition({0.f, 0.f, 20.f * i});
        }
        auto* finish = Detached("Finish", root, {0.f, 0.f, 40.f});
        finish->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* gate = Detached("LockGate", root, {0.f, 0.f, 42.f});
        // Starts hidden, so a test can see locking turn it on.
        gate->SetActive(false);
        auto* look = Detached("Look", root);
        // The two circling points sit under pivots of their own, so their local positions are
        // measured from the centre of the circle and not from the level's root.
        auto* endPivot = Detached("EndPivot", root, {0.f, 3.f, 40.f});
        auto* standbyPivot = Detached("StandbyPivot", root, {0.f, 1.f, 0.f});

        level->coinsParent = coins->transform();
        level->keysParent = keys->transform();
        level->trapParent = traps->transform();
        level->checkPointParent = checkPoints->transform();
        // Skips the plain children: with one of them, index 0 is plain and index 1 is the first
        // checkpoint.
        level->firstCheckPoint = s.checkPoints > 0
                                     ? checkPoints->transform()->GetChild(s.plainChildren)
                                     : root->transform();
        level->coinPrefab = coin;
        level->keyPrefab = key;
        level->levelCompleteCheckBox = finish;
        level->lockGate = gate;
        level->worldChoosenLookPoint = look->transform();
        level->rotateEndPoint = Detached("RotateEndPoint", endPivot)->transform();
        level->standbyPoint = Detached("StandbyPoint", standbyPivot)->transform();
        level->rootPoint = root->transform();
        // The tests that need two levels in a row place the second one at this same offset.
        level->nextPoint = Detached("Next", root, {0.f, 0.f, 44.f})->transform();
        return level;
    }
    // Returns the component of a new copy and leaves the template detached, so one template can
    // serve many levels. The copy is enabled during this call and has its pick-ups on return, so
    // fields that affect spawning must be set on the template beforehand.
    Levels::BaseLevel* Make(Levels::BaseLevel* tpl,
                            const engine::Vector3& at = engine::Vector3(0.f)) {
        return engine::Instantiate(tpl->gameObject(), at, engine::Quat::identity)
            ->GetComponent<Levels::BaseLevel>();
    }

    // Keeps the order of the children, so index 0 is the checkpoint at z 0 and index 1 the one at
    // z 20.
    static std::vector<Levels::CheckPoint*> CheckPoints(Levels::BaseLevel* level) {
        std::vector<Levels::CheckPoint*> out;
        for (engine::Transform* c : level->checkPointParent->children())
            if (auto* cp = c->gameObject()->GetComponent<Levels::CheckPoint>()) out.push_back(cp);
        return out;
    }
    // Pick-ups of a template that are out in the world.
    int ActiveCount(PickUp* prefab) {
        int n = 0;
        // An instance's name starts with its template's name followed by a space and a bracket.
        // Matching the bracket too leaves out templates whose longer names merely begin the same
        // way.
        for (PickUp* p : eng().FindObjectsOfType<PickUp>())
            if (p->gameObject()->name().rfind(prefab->gameObject()->name() + " (", 0) == 0) ++n;
        return n;
    }
    // Counts 60 steps to the second. Adding a half rounds to the nearest step, so 0.8 gives 48
    // even if the float product lands just below it.
    void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }

    BallGraphicDatabase* skins = nullptr;
    Manager::BallSpawnerGameManager* spawner = nullptr;
    PickUp* coin = nullptr;
    PickUp* key = nullptr;
    engine::GameObject* checkPoint = nullptr;
};
