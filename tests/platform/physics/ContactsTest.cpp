/*
 * Steps small scenes and checks which trigger and collision callbacks arrive, how often and in
 * what order. Recorders turn the callbacks into lines in the shared events list, which the tests
 * index, compare or count; clearing the list starts the counts anew. The trigger tests share one
 * zone and one ball, while the later tests build their own scenes and also read the contact data
 * kept at enter, or the motion that follows a contact.
 */
#include "PhysicsFixture.h"

namespace physics_test {

// The zone spans -1 to 1 on each axis and the ball has radius 0.25, so on the x axis they overlap
// while the ball's centre is between -1.25 and 1.25.
class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        zone = StaticBox("Zone", Vector3(0, 0, 0), Vector3(2.f));
        zone->GetComponent<Collider>()->SetIsTrigger(true);
        ball = Ball("Ball", Vector3(-3, 0, 0), 0.25f);
        ball->SetUseGravity(false);
        Record(zone);
        Record(ball->gameObject());
    }
    // Sends the ball through the zone at 5 m/s; inside from about step 9 to step 28.
    void Launch() { ball->SetVelocity(Vector3(5, 0, 0)); }
    GameObject* zone = nullptr;
    Rigidbody* ball = nullptr;
};

TEST_F(TriggerTest, EnterStayExitInOrderOnBothSides) {
    Launch();
    // At 0.1 m a step the ball touches the zone after 1.75 m, near step 18, and is clear after
    // 4.25 m, near step 43, so 50 steps hold the whole crossing.
    host->Step(50);
    ASSERT_GE(events.size(), 6u);
    EXPECT_EQ(events[0], "Zone trigger-enter Ball");
    EXPECT_EQ(events[1], "Ball trigger-enter Zone");
    EXPECT_EQ(events[events.size() - 2], "Zone trigger-exit Ball");
    EXPECT_EQ(events.back(), "Ball trigger-exit Zone");
    EXPECT_EQ(Count("Ball trigger-enter Zone"), 1);
    EXPECT_EQ(Count("Ball trigger-exit Zone"), 1);
    // Inside for about (2 + 0.5) / 5 s = 25 steps.
    EXPECT_NEAR(Count("Ball trigger-stay Zone"), 24, 2);
    // Triggers do not push.
    EXPECT_NEAR(ball->velocity().x, 5.f, 1e-4f);
}

TEST_F(TriggerTest, DisablingAColliderInsideSendsExitOnce) {
    ball->transform()->SetPosition(Vector3(0.f));
    host->Step(2);
    ASSERT_EQ(Count("Ball trigger-enter Zone"), 1);
    events.clear();
    // The exits are compared before the next step, so disabling must raise them itself; the steps
    // after it must not raise them again.
    zone->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Zone trigger-exit Ball", "Ball trigger-exit Zone"}));
    host->Step(3);
    EXPECT_EQ(events.size(), 2u);
    zone->GetComponent<Collider>()->SetEnabled(true);
    host->Step(1);
    // Events were cleared after the first enter, so this counts only the one raised by enabling
    // the collider again.
    EXPECT_EQ(Count("Ball trigger-enter Zone"), 1);
}

TEST_F(TriggerTest, DestroyingTheOtherSideInsideSendsExit) {
    ball->transform()->SetPosition(Vector3(0.f));
    host->Step(2);
    events.clear();
    Destroy(zone);  // at the end of this frame, after its step
    host->Step(3);
    EXPECT_EQ(Count("Ball trigger-exit Zone"), 1);
    // Being last also shows that no stay for the destroyed zone follows its exit.
    EXPECT_EQ(events.back(), "Ball trigger-exit Zone");
}

// The ball's own pattern: a handler turns the trigger off from inside its enter callback.
TEST_F(TriggerTest, HandlerMayDisableOrDestroyTheOtherCollider) {
    auto* r = ball->GetComponent<Recorder>();
    r->onTriggerEnter = [](Collider* other) { other->SetEnabled(false); };
    GameObject* second = StaticBox("Coin", Vector3(2.f, 0, 0), Vector3(0.5f));
    second->GetComponent<Collider>()->SetIsTrigger(true);
    Launch();
    // The ball moves 3 m, from x = -3 to 0: into the zone but short of the coin, whose touch
    // begins at x = 1.75 - 0.25 = 1.5.
    host->Step(30);
    EXPECT_EQ(Count("Ball trigger-enter Zone"), 1);
    EXPECT_EQ(Count("Ball trigger-exit Zone"), 1);
    EXPECT_EQ(Count("Ball trigger-stay Zone"), 0);

    r->onTriggerEnter = [this](Collider* other) { engine->DestroyImmediate(other->gameObject()); };
    // The ball keeps its speed and meets the coin about 5 steps later. The zone is still disabled,
    // so starting within its bounds raises nothing.
    ball->transform()->SetPosition(Vector3(1.f, 0, 0));
    host->Step(30);
    EXPECT_EQ(Count("Ball trigger-enter Coin"), 1);
    EXPECT_EQ(Count("Ball trigger-exit Coin"), 1);
}

TEST_F(PhysicsTest, CollisionEnterCarriesImpactSpeedAndContact) {
    StaticBox("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    Rigidbody* ball = Ball("Ball", Vector3(0, 5.5f, 0));  // falls 5 m
    Recorder* rec = Record(ball->gameObject());
    // The 5 m fall takes about 1.01 s, or 50 steps, which leaves some 30 for the stays counted
    // below.
    host->Step(80);
    ASSERT_EQ(Count("Ball enter Ground"), 1);
    float expected = std::sqrt(2.f * 9.81f * 5.f);
    EXPECT_NEAR(glm::length(rec->enterVelocity), expected, expected * 0.05f);
    // The ground rises toward the ball: the other side's velocity relative to this one is up.
    EXPECT_GT(rec->enterVelocity.y, 0.f);
    EXPECT_GE(rec->enterContacts, 1);
    EXPECT_NEAR(rec->enterContact.normal.y, 1.f, 1e-3f);
    EXPECT_LT(rec->enterContact.separation, PhysicsWorld::CONTACT_OFFSET);
    EXPECT_EQ(rec->enterContact.thisCollider, ball->GetComponent<Collider>());
    // The ground has a collider but no Rigidbody, so the collision reports no body.
    EXPECT_EQ(rec->enterBody, nullptr);
    EXPECT_GT(Count("Ball stay Ground"), 10);

    ball->SetVelocity(Vector3(0, 20, 0));
    host->Step(5);
    EXPECT_EQ(Count("Ball exit Ground"), 1);
}

TEST_F(PhysicsTest, CollisionsReachTheBodyObjectFromAChildCollider) {
    GameObject* root = engine->CreateGameObject("Root");
    root->transform()->SetPosition(Vector3(0, 2, 0));
    auto* rb = root->AddComponent<Rigidbody>();
    GameObject* child = engine->CreateGameObject("Shell");
    child->transform()->SetParent(root->transform(), false);
    child->AddComponent<SphereCollider>();
    Record(root);
    Record(child);
    Rigidbody* other = Ball("Rock", Vector3(0, 0.5f, 0));
    other->SetIsKinematic(true);
    Recorder* rock = Record(other->gameObject());
    host->Step(40);
    EXPECT_EQ(Count("Shell enter Rock"), 1);
    EXPECT_EQ(Count("Root enter Rock"), 1);
    // The rock is told of the collider that was hit, so its line names Shell, while the body it
    // receives is the one on Root.
    EXPECT_EQ(Count("Rock enter Shell"), 1);
    EXPECT_EQ(rock->enterBody, rb);
}

TEST_F(PhysicsTest, MaterialsMixFrictionAndBounce) {
    StaticBox("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    PhysicMaterial bouncy;
    bouncy.bounciness = 1.f;
    bouncy.bounceCombine = PhysicMaterialCombine::Maximum;
    Rigidbody* ball = Ball("Bouncy", Vector3(0, 3.5f, 0));
    ball->GetComponent<Collider>()->SetMaterial(&bouncy);
    Rigidbody* dull = Ball("Dull", Vector3(5, 3.5f, 0));
    float peak = 0.f;
    // The 3 m fall ends near step 39 and the rebound peaks near step 78. Sampling starts after
    // step 60, because the starting height of 3.5 would otherwise pass the peak check without a
    // bounce.
    host->Step(60);  // falls and bounces
    for (int i = 0; i < 60; ++i) {
        host->Step(1);
        peak = std::max(peak, ball->transform()->position().y);
    }
    EXPECT_GT(peak, 2.5f);
    // Dropped from the same height without the material, this ball must be resting near its radius
    // of 0.5.
    EXPECT_LT(dull->transform()->position().y, 0.6f);
}

}  // namespace physics_test
