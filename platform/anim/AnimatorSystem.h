#pragma once
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SlotList.h"

namespace engine {

// Steps every enabled animator once a frame, after Update and the engine routines, so the
// parameters game code set this frame show in this frame's pose.
class AnimatorSystem : public EngineService {
public:
    static constexpr int HOOK_ORDER = 1000;

    AnimatorSystem();
    ~AnimatorSystem() override;
    static AnimatorSystem& Get() { return Engine::Get().Service<AnimatorSystem>(); }
    static AnimatorSystem* Find() {
        return Engine::Exists() ? Engine::Get().FindService<AnimatorSystem>() : nullptr;
    }

    void Add(Animator* a);
    void Remove(Animator* a);
    size_t count() const { return _animators.size(); }

private:
    void Tick();
    // Animators leaving while a tick runs leave holes, closed after it.
    SlotList<Animator, &Animator::_systemIndex> _animators;
    bool _ticking = false;
    int _hook = 0;
};

}  // namespace engine
