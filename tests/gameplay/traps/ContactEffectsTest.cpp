/*
 * Checks what a boost pad and a hammer do to a ball that touches them. Each table builds the trap
 * and a ball, runs a few fixed physics steps and reads the ball's velocity. The pad kicks although
 * the trap is not active, and the hammer reacts as long as it is enabled, active or not, with a
 * DummyTrap on its head as the link to the collision. A last test hands the hammer a collision
 * without contacts.
 */
#include <string>
#include <vector>

#include "TrapFixture.h"
#include "gameplay/traps/BoostTrap.h"
#include "gameplay/traps/DummyTrap.h"
#include "gameplay/traps/HammerTrap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;
using Velmaro::Scripts::GameEntities::Player::RotateDirection;
using Velmaro::Scripts::GameEntities::Trap::BoostTrap;
using Velmaro::Scripts::GameEntities::Trap::HammerTrap;

namespace {

// Gravity is off, so any change of velocity comes from the trap. The tag is set before the body
// takes part in physics, because the pad chooses by tag whom to push.
Rigidbody* Ball(GameObject* go, const std::string& tag, float mass) {
    go->SetTag(tag);
    go->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetMass(mass);
    return body;
}

struct BoostCase {
    const char* name;
    const char* tag;
    // May hold a value that names no axis; the row with 5 expects the ball to stay at rest.
    RotateDirection direction;
    // A yaw of 90 degrees turns +z into +x, so Forward on such a pad gives (30, 0, 0).
    float padYaw;
    // Divides the kick: 1500 * 0.02 = 30 at mass 1, but 15 at mass 2.
    float mass;
    Vector3 velocity;  // after the kick: axis * 1500 * 0.02 / mass
};

const BoostCase BOOST_CASES[] = {
    {"PlayerUp", "Player", RotateDirection::Up, 0.f, 1.f, {0, 30, 0}},
    {"EnemyForward", "Enemy", RotateDirection::Forward, 0.f, 1.f, {0, 0, 30}},
    {"PlayerRight", "Player", RotateDirection::Right, 0.f, 1.f, {30, 0, 0}},
    {"ForwardOfATurnedPad", "Player", RotateDirection::Forward, 90.f, 1.f, {30, 0, 0}},
    {"HeavierBallGoesSlower", "Player", RotateDirection::Up, 0.f, 2.f, {0, 15, 0}},
    {"OtherTagsAreIgnored", "Untagged", RotateDirection::Up, 0.f, 1.f, {0, 0, 0}},
    {"NoAxisNoPush", "Player", static_cast<RotateDirection>(5), 0.f, 1.f, {0, 0, 0}},
};

class BoostTable : public TrapTest, public ::testing::WithParamInterface<BoostCase> {};

}  // namespace

TEST_P(BoostTable, KicksBallsEvenInAStaticLevel) {
    const BoostCase& c = GetParam();
    GameObject* pad = Make("Boost");
    pad->transform()->SetEulerAngles({0.f, c.padYaw, 0.f});
    auto* trigger = pad->AddComponent<BoxCollider>();
    trigger->SetSize({2.f, 1.f, 2.f});
    // A trigger reports the overlap without pushing the ball out, so the measured velocity is the
    // kick alone.
    trigger->SetIsTrigger(true);
    auto* boost = pad->AddComponent<BoostTrap>();
    boost->direction = c.direction;
    ASSERT_FALSE(boost->IsActive());

    Rigidbody* ball = Ball(Make("Ball"), c.tag, c.mass);
    // Several steps run, yet the expected value is that of one kick; a push repeated on each step
    // would exceed it.
    StepFixed(3);
    EXPECT_LT(Distance(ball->velocity(), c.velocity), 1e-3f);
    EXPECT_FALSE(Logged(LogLevel::Error, ""));
}

INSTANTIATE_TEST_SUITE_P(Traps, BoostTable, ::testing::ValuesIn(BOOST_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct HammerCase {
    const char* name;
    bool trapActive;
    bool trapEnabled;
    bool pushed;
};

const HammerCase HAMMER_CASES[] = {
    {"PushesWhileInactive", false, true, true},
    {"PushesWhileActive", true, true, true},
    {"DisabledTrapStopsListening", false, false, false},
};

class HammerTable : public TrapTest, public ::testing::WithParamInterface<HammerCase> {};

}  // namespace

TEST_P(HammerTable, HeadKnocksWhatItHits) {
    const HammerCase& c = GetParam();
    GameObject* head = Make("Head");
    head->AddComponent<BoxCollider>()->SetSize({2.f, 2.f, 0.5f});
    auto* headBody = head->AddComponent<Rigidbody>();
    // A kinematic head stays where it is when the ball strikes it, while the dynamic ball still
    // produces a contact.
    headBody->SetIsKinematic(true);
    auto* dummy = head->AddComponent<DummyTrap>();

    GameObject* go = Make("Hammer");
    go->SetActive(false);  // the dummy is joined when the trap is enabled
    auto* hammer = go->AddComponent<HammerTrap>();
    hammer->dummyTrap = dummy;
    hammer->hammerArm = head->transform();
    go->SetActive(true);
    hammer->SetActive(c.trapActive);
    // Set after the trap was enabled once, so the disabled row tests that an existing link to the
    // dummy is dropped.
    hammer->SetEnabled(c.trapEnabled);

    GameObject* ballGo = Make("Ball");
    // The ball's front is at z = -1 and the head's face at z = -0.25. At 5 units per second the
    // gap of 0.75 closes in 0.15 s, well within 30 steps of 0.02 s.
    ballGo->transform()->SetPosition({0.f, 0.f, -1.5f});
    Rigidbody* ball = Ball(ballGo, "Player", 1.f);
    ball->SetVelocity({0.f, 0.f, 5.f});
    StepFixed(30);
    // The contact normal faces the head (+z); turned by 90 degrees about x it points down.
    if (c.pushed)
        EXPECT_LT(ball->velocity().y, -0.2f);
    else
        EXPECT_NEAR(ball->velocity().y, 0.f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Traps, HammerTable, ::testing::ValuesIn(HAMMER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapTest, HammerHitWithoutContactPointsIsSkipped) {
    auto* hammer = Make("Hammer")->AddComponent<HammerTrap>();
    // A default Collision carries no contact, so there is no normal to derive a push from. The
    // handler is called directly and must return without logging an error.
    hammer->OnHammerHit(Collision{});
    EXPECT_FALSE(Logged(LogLevel::Error, ""));
}
