#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Velmaro::Scripts::GameEntities::Trap {

// Base of every trap: the level switches the active flag on when it turns dynamic, and off
// followed by ResetState when it turns static.
class BaseTrap : public engine::Component {
public:
    engine::Ref<engine::Animator> trapAnimator;

    static void Reflect(engine::TypeBuilder<BaseTrap>& t);

    bool IsActive() const { return _isActive; }
    void SetActive(bool active) { _isActive = active; }

    virtual void Attack() {}
    virtual void ResetState() {}

protected:
    bool _isActive = false;
};

}  // namespace Velmaro::Scripts::GameEntities::Trap
