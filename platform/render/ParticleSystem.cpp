/*
 * Simulates particles on the CPU from reflected settings. Update passes the frame time, and
 * Simulate passes fixed slices, to Step, which runs down the start delay, spawns by rate and by
 * burst, then ages, moves and removes particles. Play, Pause and Stop steer it through flags that
 * Step reads. Awake seeds the generator, so it belongs before the first Play, which already draws
 * a number. Random values share that one stream, so adding or reordering a draw changes what a
 * given seed produces.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorld.h"

namespace engine {

// A pair is kept in the order written, not sorted: [3, 1] blends from 3 down to 1.
void FieldTraits<MinMaxCurve>::Read(const Json& v, MinMaxCurve& out, ReadContext&) {
    if (v.is_number()) {
        out.SetConstant(v.get<float>());
    } else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        out = MinMaxCurve(v[0].get<float>(), v[1].get<float>());
    } else {
        throw FieldError(std::string("expected a number or [min, max], got ") + JsonKind(v));
    }
}

namespace {
constexpr int MAX_PARTICLES_LIMIT = 100000;
// One rule for the cap, whether it comes from a file (refused) or code (warned on Awake).
const char* ParticleCap(const int& n) {
    return n >= 0 && n <= MAX_PARTICLES_LIMIT ? nullptr : "must be from 0 to 100000";
}
}  // namespace

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleMainModule::Reflect(TypeBuilder<ParticleMainModule>& t) {
    t.Field("duration", &ParticleMainModule::duration)
        .Field("loop", &ParticleMainModule::loop)
        .Field("startDelay", &ParticleMainModule::startDelay)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startRotation", &ParticleMainModule::startRotation)
        .Field("startColor", &ParticleMainModule::startColor)
        .Field("startColorMax", &ParticleMainModule::startColorMax)
        .Field("endColor", &ParticleMainModule::endColor)
        .Field("endSize", &ParticleMainModule::endSize)
        .Field("gravityModifier", &ParticleMainModule::gravityModifier)
        .Field("drag", &ParticleMainModule::drag)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake)
        .Field("maxParticles", &ParticleMainModule::maxParticles, ParticleCap)
        .Field("simulationSpace", &ParticleMainModule::simulationSpace);
}

void ParticleEmissionModule::Reflect(TypeBuilder<ParticleEmissionModule>& t) {
    t.Field("enabled", &ParticleEmissionModule::enabled)
        .Field("rateOverTime", &ParticleEmissionModule::rateOverTime)
        .Field("bursts", &ParticleEmissionModule::bursts);
}

void ParticleShapeModule::Reflect(TypeBuilder<ParticleShapeModule>& t) {
    t.Field("enabled", &ParticleShapeModule::enabled)
        .Field("shapeType", &ParticleShapeModule::shapeType)
        .Field("radius", &ParticleShapeModule::radius)
        .Field("angle", &ParticleShapeModule::angle)
        .Field("boxSize", &ParticleShapeModule::boxSize)
        .Field("emitFromShell", &ParticleShapeModule::emitFromShell);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("material", &ParticleSystem::material)
        .Field("randomSeed", &ParticleSystem::randomSeed);
}

namespace {
constexpr float SIMULATE_STEP = 1.f / 30.f;
const Vector3 GRAVITY{0.f, -9.81f, 0.f};
}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// Visits this system first. A child without a ParticleSystem ends the walk on its branch, so
// systems below such a child are not reached.
template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn&& fn) {
    fn(*this);
    if (!withChildren || !gameObject()) return;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        // Children's systems with their own children, depth first.
        if (auto* ps = t->GetChild(i)->gameObject()->GetComponent<ParticleSystem>())
            ps->ForTree(true, fn);
    }
}

void ParticleSystem::Awake() {
    if (ParticleCap(main.maxParticles)) {
        Debug::LogWarning("particle system '" + gameObject()->name() + "': maxParticles " +
                          std::to_string(main.maxParticles) + " is out of range, using 1000");
        main.maxParticles = 1000;
    }
    // The range check has to come first: a negative cap cast to size_t would ask for an enormous
    // buffer.
    _particles.reserve(static_cast<size_t>(main.maxParticles));
    // The generator can never leave zero, so the derived seed has its lowest bit forced on; a
    // non-zero randomSeed is used unchanged.
    _rng = randomSeed ? randomSeed : static_cast<uint32_t>(GetInstanceID() * 2654435761u) | 1u;
}

void ParticleSystem::OnEnable() {
    RenderWorld::Get().AddParticleSystem(this);
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    _playing = _emitting = _paused = false;
    _particles.clear();
    if (RenderWorld* w = RenderWorld::Find()) w->RemoveParticleSystem(this);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // A paused system only resumes, with its clock, emission carry and fired bursts as they
        // were. One already playing is left alone; otherwise a new run starts with a freshly drawn
        // delay.
        if (p._paused) {
            p._paused = false;
            return;
        }
        if (p._playing) return;
        p._playing = p._emitting = true;
        p._time = 0.f;
        p._emitCarry = 0.f;
        p._burstsDone = 0;
        p._delayLeft = p.main.startDelay.Evaluate(p.Random01());
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // An idle, empty system is not marked paused, since the next Play would then only lift the
        // pause and never start it.
        if (p._playing || !p._particles.empty()) p._paused = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior b) {
    ForTree(withChildren, [b](ParticleSystem& p) {
        // Step ages particles whether or not the system plays, so clearing the pause too lets
        // those left behind live out their time.
        p._playing = p._emitting = p._paused = false;
        if (b == ParticleStopBehavior::StopEmittingAndClear) p._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p._particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForTree(withChildren, [t, restart](ParticleSystem& p) {
        // Both flags must drop before Play: a paused system would merely resume and a playing one
        // would be skipped, leaving the old clock running.
        if (restart) {
            p._particles.clear();
            p._playing = false;
            p._paused = false;
        }
        p.Play(false);
        p._paused = false;
        // The last slice is whatever remains: t = 0.05 runs one step of about 0.033 and one of
        // about 0.017.
        for (float left = t; left > 0.f; left -= SIMULATE_STEP)
            p.Step(std::min(left, SIMULATE_STEP));
        // Left paused so that Update does not carry on from the simulated moment until Play is
        // called.
        if (p._playing) p._paused = true;
    });
}

void ParticleSystem::Update() {
    Step(Time::deltaTime());
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, deterministic per seed, no allocation.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(_rng >> 8) * (1.f / 16777216.f);
}

void ParticleSystem::Step(float dt) {
    if (_paused || dt <= 0.f) return;
    if (_playing) {
        float emitDt = dt;
        if (_delayLeft > 0.f) {
            _delayLeft -= dt;
            // Only time past the delay emits: with 0.1 s left and dt = 0.25, emission gets 0.15 s.
            // Movement further down still uses the full dt.
            emitDt = _delayLeft > 0.f ? 0.f : -_delayLeft;
            if (_delayLeft < 0.f) _delayLeft = 0.f;
        }
        if (emitDt > 0.f) {
            // The floor keeps zero out of the fmod below, which would turn the clock into NaN.
            const float duration = std::max(main.duration, 0.01f);
            _time += emitDt;
            if (_emitting && emission.enabled) {
                // Fractions carry over so low rates still emit: at rate 10 and steps of 0.25 s,
                // 2.5 spawns 2 and keeps 0.5, then 3.0 spawns 3.
                _emitCarry += std::max(emission.rateOverTime.Evaluate(Random01()), 0.f) * emitDt;
                int n = static_cast<int>(_emitCarry);
                _emitCarry -= static_cast<float>(n);
                Spawn(n);
            }
            // The second pass serves a cycle that begins inside this step. With duration 5 and the
            // clock at 5.1, the first pass fires what the old cycle still owes, the clock wraps to
            // 0.1, and the second fires bursts due by then.
            for (int cycle = 0; cycle < 2; ++cycle) {
                if (_emitting && emission.enabled) {
                    // The mask has one bit per burst, so entries after the first 64 are not fired.
                    for (size_t i = 0; i < emission.bursts.size() && i < 64; ++i) {
                        uint64_t bit = uint64_t{1} << i;
                        if (!(_burstsDone & bit) && emission.bursts[i].time <= _time) {
                            _burstsDone |= bit;
                            Spawn(emission.bursts[i].count);
                        }
                    }
                }
                if (_time < duration) break;
                if (main.loop) {
                    _time = std::fmod(_time, duration);
                    _burstsDone = 0;
                } else {
                    _time = duration;
                    _emitting = false;
                    break;
                }
            }
        }
    }
    // Age and move what is alive; dead ones are swapped out, so the buffer never reallocates.
    const Vector3 g = GRAVITY * main.gravityModifier;
    Vector3 gravity = g;
    // Local particles are stored in the emitter's frame, so world-down gravity is turned into that
    // frame.
    if (main.simulationSpace == ParticleSimulationSpace::Local && gameObject())
        gravity = glm::inverse(transform()->rotation()) * g;
    // Clamped at zero so strong drag stops a particle instead of reversing it: drag 5 at dt = 0.25
    // would otherwise give -0.25.
    const float dragKeep = main.drag > 0.f ? std::max(0.f, 1.f - main.drag * dt) : 1.f;
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put, because the particle moved in from the back has not been aged
            // yet. Buffer order therefore changes as particles die.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * dragKeep;
        p.position += p.velocity * dt;
        ++i;
    }
    // A finished non-looping system stops once its last particle is gone.
    if (_playing && !_emitting && !main.loop && _particles.empty()) _playing = false;
}

void ParticleSystem::Spawn(int count) {
    if (count <= 0) return;
    // Code can set a negative cap after Awake, and the cast would make it huge. Particles beyond
    // the cap are dropped, not queued.
    const size_t cap = static_cast<size_t>(std::max(main.maxParticles, 0));
    const bool world = main.simulationSpace == ParticleSimulationSpace::World && gameObject();
    Vector3 origin{0.f};
    Quaternion rot{1, 0, 0, 0};
    if (world) {
        origin = transform()->position();
        rot = transform()->rotation();
    }
    for (int k = 0; k < count && _particles.size() < cap; ++k) {
        Vector3 pos{0.f}, dir{0, 0, 1};
        if (shape.enabled) {
            switch (shape.shapeType) {
                case ParticleShape::Sphere:
                case ParticleShape::Hemisphere: {
                    float z = Random01() * 2.f - 1.f, a = Random01() * Mathf::PI * 2.f;
                    float r = std::sqrt(std::max(0.f, 1.f - z * z));
                    dir = {r * std::cos(a), r * std::sin(a), z};
                    if (shape.shapeType == ParticleShape::Hemisphere) dir.z = std::fabs(dir.z);
                    // The cube root evens out density by volume: a draw of 0.125 gives half the
                    // radius, which encloses one eighth of the ball.
                    float d = shape.emitFromShell ? 1.f : std::cbrt(Random01());
                    pos = dir * (shape.radius * d);
                    break;
                }
                case ParticleShape::Cone: {
                    float a = Random01() * Mathf::PI * 2.f;
                    float f = shape.emitFromShell ? 1.f : std::sqrt(Random01());
                    // The same f sets start point and tilt, so particles fan out: with angle 25, f
                    // = 0.5 starts halfway to the rim and leans 12.5 degrees.
                    float tilt = Mathf::Clamp(shape.angle, 0.f, 90.f) * Mathf::Deg2Rad * f;
                    pos = Vector3(std::cos(a), std::sin(a), 0.f) * (shape.radius * f);
                    dir = {std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a),
                           std::cos(tilt)};
                    break;
                }
                case ParticleShape::Box:
                    pos = (Vector3(Random01(), Random01(), Random01()) - 0.5f) * shape.boxSize;
                    break;
            }
        }
        Particle p;
        p.position = world ? origin + rot * pos : pos;
        p.velocity = (world ? rot * dir : dir) * main.startSpeed.Evaluate(Random01());
        p.size = main.startSize.Evaluate(Random01());
        p.rotation = main.startRotation.Evaluate(Random01());
        // Drawn even when startColorMax is unset (negative alpha), so setting it does not shift
        // the later draws.
        float c = Random01();
        p.color = main.startColorMax.a < 0.f
                      ? main.startColor
                      : main.startColor + (main.startColorMax - main.startColor) * c;
        p.age = 0.f;
        // Kept above zero so that dividing age by lifetime is always defined.
        p.lifetime = std::max(main.startLifetime.Evaluate(Random01()), 1e-3f);
        _particles.push_back(p);
    }
}

}  // namespace engine
