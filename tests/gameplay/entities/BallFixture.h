#pragma once
#include <string>

#include "framework/pool/SimplePool.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/entities/BallController.h"
#include "gameplay/entities/BallInput.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/vcam/Transposer.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/EngineFixture.h"

// A fresh engine with the gameplay types, the project's layers and the scene's "WorldPointer",
// and helpers to spawn the shipped player ball, lay ground and drive it with a finger.
class BallTest : public EngineFixture {
protected:
    using BallController = Velmaro::Scripts::GameEntities::Player::BallController;
    using BallInput = Velmaro::Scripts::GameEntities::Player::BallInput;

    static constexpr const char* BALL_TEMPLATE = "templates/balls/PlayerBall";

    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameplayTypes();
        engine::PrimitiveMeshes::RegisterAll();
        SimplePool::ClearPool();
        std::string error;
        ASSERT_TRUE(engine::ProjectSettings::Load(error)) << error;
        worldPointer = eng().CreateGameObject("WorldPointer")->transform();
    }
    void TearDown() override {
        SimplePool::ClearPool();
        engine::Time::SetTimeScale(1.f);
        EngineFixture::TearDown();
        engine::LayerMask::ResetNames();
    }

    // Frames of exactly one physics step each.
    void StepFixed(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            eng().Frame(engine::Time::FIXED_DELTA_TIME);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }

    std::string LogText() const {
        std::string all;
        for (const auto& entry : logs)
            all += entry.second + "\n";
        return all;
    }

    engine::GameObject* BallTemplate() {
        return engine::Resources::Get().Load<engine::GameObject>(BALL_TEMPLATE);
    }
    // Taken from the pool as the spawner does; its physics is still off.
    BallController* SpawnBall(const engine::Vector3& at = {0.f, 0.5f, 0.f}) {
        engine::GameObject* tpl = BallTemplate();
        if (!tpl) return nullptr;
        engine::GameObject* go = SimplePool::Spawn(tpl, at, engine::Quat::identity);
        return go ? go->GetComponent<BallController>() : nullptr;
    }
    // Spawned, given the camera and activated; rolling-ready once the stun is over.
    BallController* ReadyBall(engine::VirtualCamera* camera,
                              const engine::Vector3& at = {0.f, 0.5f, 0.f}) {
        BallController* ball = SpawnBall(at);
        if (!ball) return nullptr;
        ball->InitCamera(camera);
        ball->ActiveBall();
        StepSeconds(0.4f);
        return ball;
    }

    // A static slab whose top is at y = 0, on the ground layer.
    engine::GameObject* Ground(const engine::Vector3& centre, const engine::Vector3& size,
                               const std::string& layer = "Ground") {
        engine::GameObject* go = eng().CreateGameObject("Ground");
        go->SetLayer(engine::LayerMask::NameToLayer(layer));
        go->transform()->SetPosition(centre - engine::Vector3(0.f, size.y * 0.5f, 0.f));
        go->transform()->SetLocalScale(size);
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            engine::Resources::Get().Load<engine::Mesh>("builtin/cube"));
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Resources::Get().Load<engine::Material>("materials/CourseTile"));
        return go;
    }

    // A follow camera looking along this yaw, slightly down; it stays where it is put.
    engine::VirtualCamera* FollowCamera(float yawDegrees) {
        engine::GameObject* go = eng().CreateGameObject("FollowCamera");
        auto* camera = go->AddComponent<engine::VirtualCamera>();
        auto* body = go->AddComponent<engine::Transposer>();
        body->followOffset = {0.f, 4.f, -8.f};
        go->transform()->SetEulerAngles({20.f, yawDegrees, 0.f});
        return camera;
    }

    // One finger dragged from `from` by `delta` pixels over `frames` frames, then lifted.
    void Swipe(engine::Vector2 from, engine::Vector2 delta, int frames) {
        engine::Input::InjectTouchDown(0, from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            engine::Input::InjectTouchMove(0, from + delta * (static_cast<float>(i) / frames));
            Step();
        }
        engine::Input::InjectTouchUp(0, from + delta);
        Step();
    }
    engine::Vector2 ScreenCentre() const {
        return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    }

    engine::Transform* worldPointer = nullptr;
};
