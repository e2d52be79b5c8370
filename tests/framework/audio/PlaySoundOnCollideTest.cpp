#include <cmath>
#include <string>

#include "AudioTestSupport.h"
#include "framework/audio/PlaySoundOnCollide.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace audio_test {

class PlaySoundOnCollideTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        RegisterPhysicsTypes();
        hit = Source("Hit");
        hit->clip = Clip("hit", 5.f);
        hit->volume = 1.f;
        enter = Source("Enter");
        enter->clip = Clip("enter", 5.f);
    }
    // A ball that falls `height` metres onto the ground, carrying the component.
    PlaySoundOnCollide* DroppedBall(float height) {
        GameObject* ground = eng().CreateGameObject("Ground");
        ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->SetSize(Vector3(20, 1, 20));
        GameObject* ball = eng().CreateGameObject("Ball");
        ball->transform()->SetPosition(Vector3(0, height + 0.5f, 0));
        ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
        ball->AddComponent<Rigidbody>();
        auto* c = ball->AddComponent<PlaySoundOnCollide>();
        c->onCollisionSound = hit;
        return c;
    }
    // Steps until the ball has landed (or a few seconds went by).
    void Land(float height) { Seconds(std::sqrt(2.f * height / 9.81f) + 0.3f); }

    AudioSource* hit = nullptr;
    AudioSource* enter = nullptr;
};

struct ImpactCase {
    const char* name;
    float height;
    float maxCollideVelocity;
    float separateDistance;
    bool canPlay;
    float volume;  // -1: nothing plays
};

class PlaySoundOnCollideImpactTest : public PlaySoundOnCollideTest,
                                     public ::testing::WithParamInterface<ImpactCase> {};

// Speed on landing from h metres is sqrt(2 g h): 5 m gives about 9.9 m/s, 12 m about 15.3 m/s.
TEST_P(PlaySoundOnCollideImpactTest, HardContactsPlayScaledBySpeedUpToTheCap) {
    const ImpactCase c = GetParam();
    PlaySoundOnCollide* comp = DroppedBall(c.height);
    comp->canPlayOnCollision = c.canPlay;
    comp->maxCollideVelocity = c.maxCollideVelocity;
    comp->collisionSeparateDistance = c.separateDistance;
    Land(c.height);
    if (c.volume < 0.f) {
        EXPECT_FALSE(hit->isPlaying());
        EXPECT_EQ(hit->volume, 1.f);
        return;
    }
    ASSERT_TRUE(hit->isPlaying());
    EXPECT_NEAR(hit->volume, c.volume, c.volume * 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Impacts, PlaySoundOnCollideImpactTest,
    ::testing::Values(ImpactCase{"ScaledBySpeed", 5.f, 1000.f, 1.f, true, 0.0099f},
                      ImpactCase{"CappedAtPointFour", 5.f, 15.f, 1.f, true, 0.4f},
                      ImpactCase{"FifteenOrMoreIsPointFourNotOne", 12.f, 15.f, 1.f, true, 0.4f},
                      ImpactCase{"OffPlaysNothing", 5.f, 15.f, 1.f, false, -1.f},
                      ImpactCase{"ShallowContactPlaysNothing", 5.f, 15.f, -1000.f, true, -1.f},
                      ImpactCase{"ZeroMaxSpeedPlaysNothing", 5.f, 0.f, 1.f, true, -1.f},
                      ImpactCase{"NegativeMaxSpeedPlaysNothing", 5.f, -15.f, 1.f, true, -1.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaySoundOnCollideTest, ACollisionWithoutContactsPlaysNothing) {
    GameObject* go = eng().CreateGameObject("Ball");
    auto* c = go->AddComponent<PlaySoundOnCollide>();
    c->onCollisionSound = hit;
    c->canPlayOnCollision = true;
    c->collisionSeparateDistance = 1000.f;
    c->OnCollisionEnter(Collision{});
    EXPECT_FALSE(hit->isPlaying());
}

TEST_F(PlaySoundOnCollideTest, OnlyTriggersOfTheTagPlay) {
    GameObject* go = eng().CreateGameObject("Ball");
    auto* c = go->AddComponent<PlaySoundOnCollide>();
    c->onTriggerSound = enter;
    c->otherTag = "Finish";
    GameObject* finish = eng().CreateGameObject("Finish");
    finish->SetTag("Finish");
    auto* finishZone = finish->AddComponent<BoxCollider>();
    GameObject* wall = eng().CreateGameObject("Wall");
    auto* wallZone = wall->AddComponent<BoxCollider>();

    c->OnTriggerEnter(finishZone);  // triggers are off by default
    EXPECT_FALSE(enter->isPlaying());
    c->canPlayOnTrigger = true;
    c->OnTriggerEnter(wallZone);
    c->OnTriggerEnter(nullptr);
    EXPECT_FALSE(enter->isPlaying());
    c->OnTriggerEnter(finishZone);
    EXPECT_TRUE(enter->isPlaying());
}

TEST_F(PlaySoundOnCollideTest, MissingSoundsAreSkipped) {
    PlaySoundOnCollide* c = DroppedBall(2.f);
    c->onCollisionSound = nullptr;
    c->canPlayOnCollision = true;
    c->collisionSeparateDistance = 1.f;
    c->canPlayOnTrigger = true;
    c->otherTag = "Untagged";
    c->OnTriggerEnter(c->GetComponent<Collider>());
    Land(2.f);
    EXPECT_EQ(PlayingCount(), 0);
}

}  // namespace audio_test
