#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

// A stand-alone hammer for trying the swing in a development scene, switched from the editor.
class TestHammerTrap : public engine::Component {
public:
    engine::Ref<engine::Animator> hammerAnimator;
    bool IsActive = false;

    static void Reflect(engine::TypeBuilder<TestHammerTrap>& t);

    void Start() override;
    void Update() override;

private:
    int _hammerKey = 0;
};
