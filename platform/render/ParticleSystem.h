#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class Material;

// A value that is a constant or picked at random between two constants per particle.
// Written in data as a number or [min, max].
struct MinMaxCurve {
    float constantMin = 0.f;
    float constantMax = 0.f;
    MinMaxCurve() = default;
    MinMaxCurve(float c) : constantMin(c), constantMax(c) {}  // NOLINT: reads as a plain number
    MinMaxCurve(float lo, float hi) : constantMin(lo), constantMax(hi) {}
    float constant() const { return constantMax; }
    void SetConstant(float c) { constantMin = constantMax = c; }
    float Evaluate(float t01) const { return constantMin + (constantMax - constantMin) * t01; }
};

template <>
struct FieldTraits<MinMaxCurve> {
    static void Read(const Json& v, MinMaxCurve& out, ReadContext&);
};

enum class ParticleShape { Sphere, Hemisphere, Cone, Box };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleBurst {
    float time = 0.f;
    int count = 10;
    static void Reflect(TypeBuilder<ParticleBurst>& t);
};

struct ParticleMainModule {
    float duration = 5.f;
    bool loop = true;
    MinMaxCurve startDelay{0.f};
    MinMaxCurve startLifetime{5.f};
    MinMaxCurve startSpeed{5.f};
    MinMaxCurve startSize{1.f};
    MinMaxCurve startRotation{0.f};  // degrees, about the view axis
    Color startColor{1.f};
    Color startColorMax{-1.f};           // set: a random blend from startColor per particle
    Color endColor{1.f, 1.f, 1.f, 0.f};  // colour multiplier at the end of a life
    float endSize = 1.f;                 // size multiplier at the end of a life
    float gravityModifier = 0.f;
    float drag = 0.f;
    bool playOnAwake = true;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    static void Reflect(TypeBuilder<ParticleMainModule>& t);
};

struct ParticleEmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime{10.f};  // particles per second
    std::vector<ParticleBurst> bursts;
    static void Reflect(TypeBuilder<ParticleEmissionModule>& t);
};

struct ParticleShapeModule {
    bool enabled = true;
    ParticleShape shapeType = ParticleShape::Cone;
    float radius = 1.f;
    float angle = 25.f;  // cone half-angle, degrees; the cone opens along local +Z
    Vector3 boxSize{1.f};
    bool emitFromShell = false;
    static void Reflect(TypeBuilder<ParticleShapeModule>& t);
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size;
    float rotation;
    float age;
    float lifetime;
};

// Emits camera-facing billboards. It runs on both hosts (game code reads its timings); only the
// windowed host draws it. Particles live in a buffer sized once to main.maxParticles.
class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;
    static void Reflect(TypeBuilder<ParticleSystem>& t);

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    Ref<Material> material;   // none: a soft white dot
    uint32_t randomSeed = 0;  // 0: a different seed per system

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleStopBehavior b = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits count particles now, whether playing or not.
    void Emit(int count);
    // Advances by t seconds (restart: from the beginning first).
    void Simulate(float t, bool withChildren = true, bool restart = true);

    // Playing: started and not stopped; stays true after a non-looping system's duration until
    // its last particle dies.
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _paused; }
    bool isStopped() const { return !_playing && !_paused && _particles.empty(); }
    bool isEmitting() const { return _playing && _emitting && !_paused; }
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle, after the start delay.
    float time() const { return _time; }
    const std::vector<Particle>& particles() const { return _particles; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int32_t _worldIndex = -1;  // slot in the render world's list

private:
    void Step(float dt);
    void Spawn(int count);
    float Random01();
    template <class Fn>
    void ForTree(bool withChildren, Fn&& fn);

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _paused = false;
    bool _emitting = false;
    float _time = 0.f;
    float _delayLeft = 0.f;
    float _emitCarry = 0.f;
    uint64_t _burstsDone = 0;  // bit per burst fired in this cycle
    uint32_t _rng = 1;
};

}  // namespace engine
