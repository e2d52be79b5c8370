#pragma once
#include <string>

#include "framework/pool/SimplePool.h"
#include "gameplay/traps/TrapTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/PrimitiveMeshes.h"
#include "support/EngineFixture.h"

// A fresh engine with the trap types and built-in meshes, on the virtual clock. StepFixed runs
// frames of exactly one physics step each.
class TrapTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterTrapTypes();
        engine::PrimitiveMeshes::RegisterAll();
        SimplePool::ClearPool();
        std::string error;
        ASSERT_TRUE(engine::ProjectSettings::Load(error)) << error;  // the layer names
    }
    void TearDown() override {
        SimplePool::ClearPool();
        engine::Time::SetTimeScale(1.f);
        EngineFixture::TearDown();
        engine::LayerMask::ResetNames();
    }
    void StepFixed(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            eng().Frame(engine::Time::FIXED_DELTA_TIME);
    }
    // Every line logged so far, for failure messages.
    std::string LogText() const {
        std::string all;
        for (const auto& entry : logs)
            all += entry.second + "\n";
        return all;
    }
    // Frames of 1/60 s for roughly this many seconds of virtual time.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }

    engine::GameObject* Make(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* go = eng().CreateGameObject(name);
        if (parent) go->transform()->SetParent(parent, false);
        return go;
    }
    engine::Rigidbody* KinematicBody(const std::string& name, engine::Transform* parent) {
        auto* rb = Make(name, parent)->AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        return rb;
    }
    // A level-like parent turned and moved away from the origin, as levels in a chain are.
    engine::Transform* TurnedLevel() {
        engine::Transform* t = Make("Level")->transform();
        t->SetPosition({10.f, 2.f, -5.f});
        t->SetEulerAngles({0.f, 90.f, 0.f});
        return t;
    }
};
