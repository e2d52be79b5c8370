/*
 * Copies a public flag to the animator's "Active" parameter every frame, using a hash that Start
 * computes; IsActive here is a plain field.
 */
#include "gameplay/traps/TestHammerTrap.h"

void TestHammerTrap::Reflect(engine::TypeBuilder<TestHammerTrap>& t) {
    t.Field("hammerAnimator", &TestHammerTrap::hammerAnimator)
        .Field("IsActive", &TestHammerTrap::IsActive);
}

void TestHammerTrap::Start() {
    _hammerKey = engine::Animator::StringToHash("Active");
}

void TestHammerTrap::Update() {
    if (engine::Animator* a = hammerAnimator.get()) a->SetBool(_hammerKey, IsActive);
}
