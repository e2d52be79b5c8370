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
    for (Animator* a : _animators)
        if (a) a->_systemIndex = -1;
    if (Engine::Exists()) Engine::Get().RemoveHook(_hook);
}

void AnimatorSystem::Add(Animator* a) {
    if (a->_systemIndex >= 0) return;
    a->_systemIndex = static_cast<int>(_animators.size());
    _animators.push_back(a);
}

void AnimatorSystem::Remove(Animator* a) {
    int i = a->_systemIndex;
    if (i < 0 || i >= static_cast<int>(_animators.size()) ||
        _animators[static_cast<size_t>(i)] != a)
        return;
    a->_systemIndex = -1;
    if (_ticking) {
        _animators[static_cast<size_t>(i)] = nullptr;
        _holes = true;
        return;
    }
    Animator* last = _animators.back();
    _animators.pop_back();
    if (last == a) return;  // it was the last one: no slot to fill
    _animators[static_cast<size_t>(i)] = last;
    last->_systemIndex = i;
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
    if (_holes) {
        _holes = false;
        _animators.erase(std::remove(_animators.begin(), _animators.end(), nullptr),
                         _animators.end());
        for (size_t i = 0; i < _animators.size(); ++i)
            _animators[i]->_systemIndex = static_cast<int>(i);
    }
}

}  // namespace engine
