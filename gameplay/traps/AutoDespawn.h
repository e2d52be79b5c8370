#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/render/ParticleSystem.h"

namespace Velmaro::Scripts::GameEntities::Trap {

// Returns a pooled bullet or effect to its pool once it has lived its lifetime. Touching
// something holds the clock at zero, so a bullet rolling on the course stays in play.
class AutoDespawn : public engine::Component {
public:
    float duration = 1.f;
    engine::Ref<engine::ParticleSystem> particle;
    bool isGetLifetimeFromPartical = false;
    bool isGetDurationFromPartical = false;
    bool despawnImediately = false;
    bool despawnDelay = false;
    bool isParticle = false;
    // A cap on the whole life, contacts or not (0: none), so a bullet that comes to rest on
    // the course does not stay there for ever.
    float hardLifetime = 0.f;

    static void Reflect(engine::TypeBuilder<AutoDespawn>& t);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    float MaxLifetime() const { return _maxLifetime; }
    float CycleTime() const { return _cycleTime; }

private:
    bool _isCollided = false;
    float _cycleTime = 0.f;
    float _maxLifetime = 0.f;
    float _aliveTime = 0.f;
};

}  // namespace Velmaro::Scripts::GameEntities::Trap
