/*
 * Builds the scenes that bot tests run in and drives them frame by frame. The bot makers stack:
 * MakeBotBall assembles objects and wiring, MakeBot adds what a BotController needs, and ActiveBot
 * also runs the first frame. SetUp has to succeed before any of them, because they look layers up
 * by name. The pool, the time scale and the layer names are static, so TearDown puts them back for
 * the next test, whereas the random generator keeps whatever state a test leaves.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/pool/SimplePool.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/bots/BotController.h"
#include "gameplay/bots/WaypointNode.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ProjectSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/PrimitiveMeshes.h"
#include "support/EngineFixture.h"

// A fresh engine with the gameplay types and the project's layers, and helpers that build
// bots, waypoint containers and ground in code.
class BotTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameplayTypes();
        engine::PrimitiveMeshes::RegisterAll();
        // The pool is static and could still hold objects from an earlier test's engine.
        SimplePool::ClearPool();
        std::string error;
        // A fatal failure here keeps the test body from running, so no test works with unnamed
        // layers.
        ASSERT_TRUE(engine::ProjectSettings::Load(error)) << error;
    }
    void TearDown() override {
        SimplePool::ClearPool();
        // Reset here as well, so a test that stops at a failed ASSERT with a changed scale does
        // not slow down the next one.
        engine::Time::SetTimeScale(1.f);
        EngineFixture::TearDown();
        engine::LayerMask::ResetNames();
    }

    std::string LogText() const {
        // Joins the messages in logged order, one per line, and drops their level; with nothing
        // logged the result is empty.
        std::string all;
        for (const auto& entry : logs)
            all += entry.second + "\n";
        return all;
    }

    // Frames of exactly one physics step each.
    void StepFixed(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            eng().Frame(engine::Time::FIXED_DELTA_TIME);
    }
    void StepSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame count. At a step of 0.02, 5 seconds give 250
        // frames even if the float quotient comes out as 249.9999.
        StepFixed(static_cast<int>(seconds / engine::Time::FIXED_DELTA_TIME + 0.5f));
    }

    // A weightless, drag-free ball of bot type T with its root and rolling part, so a test's
    // velocity stays what it sets. Start has not run.
    template <class T>
    T* MakeBotBall(const char* name, const engine::Vector3& at, float bodyDrag, bool gravity) {
        engine::GameObject* go = eng().CreateGameObject(name);
        go->SetLayer(engine::LayerMask::NameToLayer("Bot"));
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(gravity);
        body->SetDrag(bodyDrag);
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        go->AddComponent<engine::SphereCollider>();
        engine::GameObject* rootGo = eng().CreateGameObject("BallRoot");
        rootGo->transform()->SetParent(go->transform(), false);
        engine::GameObject* rollGo = eng().CreateGameObject("RotateGraphic");
        rollGo->transform()->SetParent(rootGo->transform(), false);
        // T has to be a component with botBody, root and rollablePart. They are wired here, before
        // any frame has run, so they are in place by the time Start does.
        auto* bot = go->AddComponent<T>();
        bot->botBody = body;
        bot->root = rootGo->transform();
        bot->rollablePart = rollGo->transform();
        return bot;
    }
    // The defaults of zero drag and no gravity are what keep a set velocity unchanged; a test that
    // passes others gives that up.
    BotController* MakeBot(const engine::Vector3& at, float bodyDrag = 0.f, bool gravity = false) {
        BotController* bot = MakeBotBall<BotController>("Bot", at, bodyDrag, gravity);
        bot->collisionLayer = engine::LayerMask::GetMask({"Ground"});
        return bot;
    }
    // A bot past its first frame and steering at once, for tests that drive its steps by hand.
    BotController* ActiveBot(const engine::Vector3& at, float bodyDrag = 0.f) {
        BotController* bot = MakeBot(at, bodyDrag);
        // The first frame passes before IsActive is set, so Start is over when the caller begins
        // calling steps itself.
        StepFixed();
        bot->IsActive = true;
        return bot;
    }

    engine::Transform* Container(const char* name = "Waypoints") {
        return eng().CreateGameObject(name)->transform();
    }
    // A new node is a dead end until the test appends successors to its nextPoints.
    WaypointNode* Node(engine::Transform* container, const engine::Vector3& at, float force = 100.f,
                       float maxSpeed = 10.f, float reach = 1.f) {
        engine::GameObject* go = eng().CreateGameObject("Node");
        go->transform()->SetParent(container, false);
        go->transform()->SetPosition(at);
        auto* node = go->AddComponent<WaypointNode>();
        node->Force = force;
        node->MaxSpeed = maxSpeed;
        node->MinDistanceToReachWayPoint = reach;
        return node;
    }

    // A static slab whose top is at y = 0.
    engine::GameObject* Ground(const engine::Vector3& centre, const engine::Vector3& size,
                               const std::string& layer = "Ground") {
        engine::GameObject* go = eng().CreateGameObject("Ground");
        go->SetLayer(engine::LayerMask::NameToLayer(layer));
        // Lowers the box by half its height, so `centre` is the middle of the top face: with
        // centre.y = 0 and size.y = 1 the box sits at -0.5 and spans -1 to 0. A centre.y other
        // than 0 moves the top along with it.
        go->transform()->SetPosition(centre - engine::Vector3(0.f, size.y * 0.5f, 0.f));
        go->transform()->SetLocalScale(size);
        go->AddComponent<engine::BoxCollider>();
        return go;
    }

    // A seed whose next draws in [0, n) are exactly these.
    static uint64_t SeedDrawing(int n, const std::vector<int>& draws) {
        // Tries seeds in turn, and each try reseeds the shared generator. The draws are used up
        // when a match returns, so the caller must call InitState with the result before running
        // the code under test. Longer sequences match more rarely: two draws with n = 4 fit about
        // one seed in 16.
        for (uint64_t seed = 1; seed < 100000; ++seed) {
            engine::Random::InitState(seed);
            bool match = true;
            for (int d : draws)
                if (engine::Random::Range(0, n) != d) {
                    match = false;
                    break;
                }
            if (match) return seed;
        }
        // This failure is not fatal: the test goes on with seed 0 but is reported as failed.
        ADD_FAILURE() << "no seed draws the wanted sequence";
        return 0;
    }
};
