/*
 * Small traps and trap helpers are each run through one short scenario on the virtual clock. Each
 * test builds its objects by hand, sets the component's public fields, runs frames and then reads
 * the effect from the animator, the body or the object itself. Where a trap is switched with
 * SetActive, the effect is looked for only after frames have run, while ResetState is checked with
 * no frame in between. The tests share nothing but the TrapTest fixture, which gives each of them
 * a fresh engine.
 */
#include "TrapFixture.h"
#include "gameplay/traps/AnimateTrap.h"
#include "gameplay/traps/BoxAutoDisable.h"
#include "gameplay/traps/DummyTrap.h"
#include "gameplay/traps/FallingSlopeTrap.h"
#include "gameplay/traps/ObstacleTrap.h"
#include "gameplay/traps/RigidbodyMassCenter.h"
#include "gameplay/traps/TestHammerTrap.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;
using Velmaro::Scripts::GameEntities::Trap::AnimateTrap;
using Velmaro::Scripts::GameEntities::Trap::FallingSlopeTrap;
using Velmaro::Scripts::GameEntities::Trap::ObstacleTrap;

TEST_F(TrapTest, AnimateTrapMirrorsItsFlagIntoAttack) {
    GameObject* go = Make("Spikes");
    auto* animator = go->AddComponent<Animator>();
    animator->controller = Resources::Get().Load<AnimatorController>("animations/SpikeBed");
    auto* trap = go->AddComponent<AnimateTrap>();
    trap->trapAnimator = animator;
    Step(2);
    EXPECT_FALSE(animator->GetBool("Attack"));
    trap->SetActive(true);
    Step(1);
    EXPECT_TRUE(animator->GetBool("Attack"));
    // No frame runs between these calls and the check, so they have to clear the animator
    // parameter themselves and not leave it to the next update.
    trap->SetActive(false);
    trap->ResetState();
    EXPECT_FALSE(animator->GetBool("Attack"));
}

TEST_F(TrapTest, ObstaclesTurnPhysicalOnlyWhileLive) {
    GameObject* go = Make("Obstacles");
    Rigidbody* crate = Make("Crate", go->transform())->AddComponent<Rigidbody>();
    crate->gameObject()->AddComponent<BoxCollider>();
    auto* trap = go->AddComponent<ObstacleTrap>();
    // The empty entry makes the trap walk past a null body when it starts, goes live and resets.
    trap->obstacles = {crate, nullptr};
    StepFixed(2);
    EXPECT_TRUE(crate->isKinematic());
    trap->SetActive(true);
    // Twenty steps of 0.02 s are 0.4 s of falling, far more than the 5 cm asked for below.
    StepFixed(20);
    EXPECT_FALSE(crate->isKinematic());
    EXPECT_LT(crate->transform()->position().y, -0.05f) << "it falls";
    trap->SetActive(false);
    trap->ResetState();
    EXPECT_TRUE(crate->isKinematic());
}

TEST_F(TrapTest, FallingSlopePivotsAboutItsOrigin) {
    GameObject* slopeGo = Make("Slope");
    auto* box = slopeGo->AddComponent<BoxCollider>();
    // With the only shape centred 2 units along z, a mass centre worked out from the collider
    // would not be at the origin. The zero below therefore shows that the trap set it.
    box->SetCenter({0.f, 0.f, 2.f});
    auto* slope = slopeGo->AddComponent<Rigidbody>();
    slope->SetUseGravity(false);
    auto* trap = Make("FallingSlope")->AddComponent<FallingSlopeTrap>();
    trap->slope = slope;
    StepFixed(1);
    EXPECT_LT(Distance(slope->centerOfMass(), Vec3::zero), 1e-5f);
}

TEST_F(TrapTest, MassCenterIsSetWhenEnabled) {
    GameObject* go = Make("Weighted");
    // Kept inactive until customCenterOfMass is filled in, because the value is applied on
    // enabling.
    go->SetActive(false);
    auto* body = go->AddComponent<Rigidbody>();
    go->AddComponent<BoxCollider>();
    go->AddComponent<RigidbodyMassCenter>()->customCenterOfMass = {0.f, -0.4f, 0.f};
    go->SetActive(true);
    EXPECT_LT(Distance(body->centerOfMass(), Vector3(0.f, -0.4f, 0.f)), 1e-5f);
    Make("Bare")->AddComponent<RigidbodyMassCenter>();  // no body: nothing to do
}

TEST_F(TrapTest, DummyRelaysCollisionStarts) {
    GameObject* wall = Make("Wall");
    wall->AddComponent<BoxCollider>()->SetSize({4.f, 4.f, 0.5f});
    auto* dummy = wall->AddComponent<DummyTrap>();
    int hits = 0;
    dummy->CollisionAction.Add([&hits](const Collision&) { ++hits; });
    GameObject* ballGo = Make("Ball");
    ballGo->transform()->SetPosition({0.f, 0.f, -1.5f});
    ballGo->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* ball = ballGo->AddComponent<Rigidbody>();
    ball->SetUseGravity(false);
    ball->SetVelocity({0.f, 0.f, 5.f});
    // The ball's surface starts 0.75 from the wall face (1.5 - 0.5 - 0.25) and covers that at
    // speed 5 in 0.15 s, about 8 steps. The other steps show that the one collision is not relayed
    // again.
    StepFixed(40);
    EXPECT_EQ(hits, 1);
}

TEST_F(TrapTest, LooseBoxGoesAfterSevenSecondsWithoutContact) {
    GameObject* ground = Make("Ground");
    ground->transform()->SetPosition({0.f, -0.5f, 0.f});
    ground->AddComponent<BoxCollider>()->SetSize({10.f, 1.f, 10.f});
    auto makeBox = [this](const char* name, Vector3 at, bool gravity) {
        GameObject* go = Make(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>()->SetUseGravity(gravity);
        go->AddComponent<BoxAutoDisable>();
        // A Ref tests false once its object is destroyed, which a raw pointer could not tell.
        return Ref<GameObject>(go);
    };
    Ref<GameObject> resting = makeBox("Resting", {0.f, 0.51f, 0.f}, true);
    Ref<GameObject> floating = makeBox("Floating", {0.f, 20.f, 0.f}, false);
    // 408 frames end at 6.8 s and 30 more at 7.3 s, so the two checks bracket the seven second
    // limit.
    StepSeconds(6.8f);
    EXPECT_TRUE(floating);
    StepSeconds(0.5f);
    EXPECT_FALSE(floating);
    StepSeconds(5.f);
    EXPECT_TRUE(resting) << "a box on something stays";
}

TEST_F(TrapTest, TestHammerFollowsItsEditorFlag) {
    GameObject* go = Make("TestHammer");
    auto* animator = go->AddComponent<Animator>();
    animator->controller = Resources::Get().Load<AnimatorController>("animations/HammerTrap");
    auto* hammer = go->AddComponent<TestHammerTrap>();
    hammer->hammerAnimator = animator;
    hammer->IsActive = true;
    // IsActive is a plain field, so a frame has to run before the animator can show a change.
    Step(2);
    EXPECT_TRUE(animator->GetBool("Active"));
    hammer->IsActive = false;
    Step(1);
    EXPECT_FALSE(animator->GetBool("Active"));
}
