/*
 * Drives the registered animators from one engine hook that runs after Update. Add and Remove edit
 * the slot list, and Remove depends on _ticking because an animation event may take animators out
 * while Tick is walking that list.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>
#include <exception>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

AnimatorSystem::AnimatorSystem() {
    _hook = Engine::Get().AddHook(
        Phase::AfterUpdate, [this] { Tick(); }, HOOK_ORDER);
    _animators.reserve(64);
}

AnimatorSystem::~AnimatorSystem() {
    _animators.Clear();
    if (Engine::Exists()) Engine::Get().RemoveHook(_hook);
}

void AnimatorSystem::Add(Animator* a) {
    _animators.Add(a);
}

void AnimatorSystem::Remove(Animator* a) {
    // Vacating keeps the other slots in place, so Tick's index stays right. The slot no longer
    // holds the animator, which is how Tick's catch block knows not to touch one that left during
    // its own step.
    if (_ticking)
        _animators.Vacate(a);
    else
        _animators.Remove(a);
}

void AnimatorSystem::Tick() {
    _ticking = true;
    // Animators enabled during the tick (by an event) start next frame.
    const size_t n = _animators.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = _animators[i];
        if (!a) continue;
        float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime
                       ? Engine::Get().unscaledDeltaTime()
                       : Engine::Get().deltaTime();
        try {
            a->Advance(dt);
        } catch (const std::exception& e) {
            // Events run game code; one that throws must not stop the other animators.
            if (_animators[i] == a)
                Debug::LogError("animator on '" + a->gameObject()->name() + "' threw: " + e.what());
        }
    }
    _ticking = false;
    _animators.Compact();
}

}  // namespace engine
