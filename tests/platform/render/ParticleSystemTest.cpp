/*
 * Checks when a ParticleSystem emits, how long it counts as playing, and what stopping, clearing,
 * deactivating and capping do to its particles. The fixture builds a system whose only emission is
 * what the test adds, then steps whole frames at 60 per second, so particle counts can be
 * predicted exactly. Tests set the bursts after the system wakes but before the first step,
 * because emission happens in the step. The last test compares a bad cap from a scene file with
 * one set by code.
 */
#include "platform/render/ParticleSystem.h"

#include "RenderTestFixture.h"
#include "platform/core/Transform.h"
#include "platform/data/SceneFile.h"

using namespace engine;

class Particles : public RenderTest {
protected:
    // The object stays inactive while the fields are filled in, so the system wakes with the
    // values given here and playOnAwake is already decided when SetActive(true) runs.
    ParticleSystem* Make(bool playOnAwake, float duration, float lifetime, bool loop) {
        GameObject* go = engine->CreateGameObject("Effect");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = playOnAwake;
        ps->main.duration = duration;
        ps->main.startLifetime = lifetime;
        ps->main.loop = loop;
        // No steady emission unless a test asks for it, so the counts come from bursts or Emit
        // alone. The fixed seed makes each run repeat.
        ps->emission.rateOverTime = 0.f;
        ps->randomSeed = 7;
        go->SetActive(true);
        return ps;
    }
    // Steps whole frames until `seconds` have passed (60 fps).
    void Run(float seconds) { host->Step(static_cast<int>(seconds * 60.f + 0.5f)); }
};

TEST_F(Particles, OneShotBurstPlaysUntilItsLastParticleDies) {
    ParticleSystem* ps = Make(false, 1.f, 2.f, false);
    ps->emission.bursts = {{0.f, 30}, {0.5f, 10}};
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    host->Step();
    EXPECT_EQ(ps->particleCount(), 30);
    Run(0.5f);
    EXPECT_EQ(ps->particleCount(), 40);
    Run(0.6f);  // past the duration: no more emission, still playing while particles live
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Run(1.0f);  // first burst (born at 1/60 s) is gone after 2 s
    EXPECT_EQ(ps->particleCount(), 10);
    Run(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, StartDelayPostponesEmission) {
    ParticleSystem* ps = Make(false, 1.f, 1.f, false);
    ps->main.startDelay = 0.5f;
    ps->emission.bursts = {{0.f, 5}};
    ps->Play();
    Run(0.45f);
    EXPECT_EQ(ps->particleCount(), 0);
    // A system waiting out its delay already counts as playing.
    EXPECT_TRUE(ps->isPlaying());
    Run(0.1f);
    EXPECT_EQ(ps->particleCount(), 5);
    // time() starts counting when the delay ends: 33 frames are 0.55 s, less 0.5 s of delay. The
    // tolerance is a little over one frame.
    EXPECT_NEAR(ps->time(), 0.05f, 0.02f);
}

TEST_F(Particles, LoopingRateAndBurstsRepeatEachCycle) {
    ParticleSystem* ps = Make(true, 1.f, 10.f, true);
    ps->emission.rateOverTime = 20.f;
    ps->emission.bursts = {{0.5f, 3}};
    int bursts = 0, prev = 0;
    for (int f = 0; f < 180; ++f) {  // 3 s; nothing dies within 10 s
        host->Step();
        // A rate of 20 per second adds at most one particle per frame, so a jump of 3 or more can
        // only be the burst. It fires at 0.5, 1.5 and 2.5 s.
        if (ps->particleCount() - prev >= 3) ++bursts;
        prev = ps->particleCount();
    }
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(bursts, 3);
    // Three seconds at 20 per second give 60, plus 3 * 3 from the bursts. One fewer is allowed for
    // rounding at the end.
    EXPECT_GE(ps->particleCount(), 59 + 9);
    EXPECT_LE(ps->particleCount(), 60 + 9);
    EXPECT_LT(ps->time(), 1.f);
}

TEST_F(Particles, StopLetsParticlesFadeOrClearsThem) {
    ParticleSystem* ps = Make(false, 5.f, 1.f, true);
    ps->emission.bursts = {{0.f, 20}};
    ps->Play();
    host->Step();
    ps->Stop();
    // An explicit Stop ends isPlaying at once even though particles remain; IsAlive is what still
    // reports them. A system that runs out its duration, by contrast, keeps playing until its
    // particles die.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_EQ(ps->particleCount(), 20);
    Run(1.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    host->Step();
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    host->Step();
    EXPECT_EQ(ps->particleCount(), 20) << "replay after stop starts the cycle again";
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "clear keeps playing";
}

TEST_F(Particles, PlayOnAwakeAndDeactivation) {
    ParticleSystem* ps = Make(true, 1.f, 1.f, false);
    // Set after the system has woken and started playing, yet still in time, because the burst at
    // 0 is emitted by the first step.
    ps->emission.bursts = {{0.f, 4}};
    EXPECT_TRUE(ps->isPlaying());
    host->Step();
    EXPECT_EQ(ps->particleCount(), 4);
    ps->gameObject()->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(true);  // pooled effects replay on reuse
    host->Step();
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(Particles, PlayAndStopReachChildren) {
    ParticleSystem* parent = Make(false, 1.f, 1.f, false);
    ParticleSystem* child = Make(false, 1.f, 1.f, false);
    child->transform()->SetParent(parent->transform());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // Passing false stops the parent alone; the plain call below also stops the children.
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(Particles, CapAndMotion) {
    ParticleSystem* ps = Make(false, 1.f, 5.f, false);
    ps->main.maxParticles = 50;
    ps->main.gravityModifier = 1.f;
    ps->main.startSpeed = 0.f;
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->shape.shapeType = ParticleShape::Sphere;
    ps->shape.radius = 2.f;
    ps->transform()->SetPosition({10, 20, 30});
    ps->Awake();  // re-reserve after the cap changed
    const Particle* buffer = nullptr;
    // Emit works without Play and is cut off at the cap: 80 requested, 50 made.
    ps->Emit(80);
    EXPECT_EQ(ps->particleCount(), 50);
    buffer = ps->particles().data();
    // In world space the positions include the transform, so they lie within the radius of (10,
    // 20, 30). The extra 0.001 allows for rounding.
    for (const Particle& p : ps->particles())
        EXPECT_LE(glm::length(p.position - Vector3(10, 20, 30)), 2.001f);
    ps->Play();
    Run(1.f);
    EXPECT_EQ(ps->particles().data(), buffer) << "the buffer never reallocates";
    // Starting from rest, one second of normal gravity gives about -9.8. The 5 s lifetime keeps
    // all 50 particles alive for the check.
    for (const Particle& p : ps->particles())
        EXPECT_LT(p.velocity.y, -9.f);
}

TEST_F(Particles, SphereAndConeDirections) {
    ParticleSystem* ps = Make(false, 1.f, 5.f, false);
    ps->shape.shapeType = ParticleShape::Cone;
    ps->shape.angle = 20.f;
    ps->shape.radius = 0.f;
    ps->main.startSpeed = 1.f;
    ps->Emit(200);
    // At speed 1 the velocity is a unit vector, so its z is the cosine of the angle to the cone's
    // axis. Within 20 degrees that is at least about 0.94.
    for (const Particle& p : ps->particles())
        EXPECT_GE(p.velocity.z, std::cos(20.f * Mathf::Deg2Rad) - 1e-4f);
}

// The cap a file gives meets the rule Awake holds code to: out of range, the file is refused.
TEST_F(Particles, AParticleCapOutOfRangeRefusesTheFile) {
    auto tree = [](const std::string& cap) {
        return R"({"objects": [{"name": "Effect", "components": [{"type": "ParticleSystem",
            "fields": {"main": {"maxParticles": )" +
               cap + "}}}]}]}";
    };
    // One value below the range and one just above it; 100000 itself is accepted further down. The
    // error must name both the file and the field.
    for (const char* cap : {"-5", "100001"}) {
        SCOPED_TRACE(cap);
        try {
            SceneFile::BuildTrees(Json::parse(tree(cap)), "scenes/Test.json");
            ADD_FAILURE() << "the file was loaded";
        } catch (const std::runtime_error& e) {
            const std::string line = e.what();
            EXPECT_NE(line.find("scenes/Test.json"), std::string::npos) << line;
            EXPECT_NE(line.find("maxParticles"), std::string::npos) << line;
        }
    }
    GameObject* go = SceneFile::BuildTrees(Json::parse(tree("100000")), "scenes/Test.json").at(0);
    EXPECT_EQ(go->GetComponent<ParticleSystem>()->main.maxParticles, 100000);
    DestroyImmediate(go);
    ParticleSystem* code = Make(false, 1.f, 1.f, false);
    // Deactivated before copying so that the copy starts inactive and first wakes at
    // SetActive(true), where the cap is checked.
    code->gameObject()->SetActive(false);
    code->main.maxParticles = -5;
    warnings.clear();
    // A fresh copy wakes with the bad cap set by code: warned once, the default used.
    GameObject* copy = Instantiate(code->gameObject());
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->main.maxParticles, 1000);
    EXPECT_EQ(warnings.size(), 1u);
}
