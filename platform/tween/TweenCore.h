#pragma once
#include <cstdint>
#include <functional>
#include <limits>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace engine {

// Float frame steps: 60 × 1/60 s must reach 1 s.
constexpr float TWEEN_TIME_EPSILON = 1e-5f;

// The timing shared by tweens and sequences: delay, loops, completion, callbacks. Subclasses
// say how a point in one loop looks (Render). Owned by the TweenManager; reached via handles.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings.
    float duration = 0.f;
    float delay = 0.f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = DEFAULT_EASE;
    bool autoKill = true;
    bool ignoreTimeScale = false;
    Ref<Object> target;
    std::function<void()> onComplete, onUpdate, onStepComplete, onKill;

    // State.
    bool playing = true;
    bool started = false;  // start values taken
    bool complete = false;
    bool killed = false;
    float delayElapsed = 0.f;
    float position = 0.f;  // time into the loops, delay excluded
    int completedLoops = 0;
    int64_t createdFrame = 0;
    TweenCore* parent = nullptr;  // the sequence that owns it
    uint32_t slot = 0;
    uint64_t serial = 0;
    bool silent = false;  // inside a move that fires no callbacks (rewind)

    bool Infinite() const { return loops < 0; }
    float FullDuration() const {
        return Infinite() ? std::numeric_limits<float>::infinity() : duration * loops;
    }
    // Length inside a sequence, delay included.
    float Span() const { return delay + FullDuration(); }
    bool TargetGone() const { return target.WasSet() && !target; }

    // Frame step of a tween that is not nested.
    void Advance(float dt);
    // Moves to a point of the loops (delay excluded) and shows it.
    void SetPosition(float p, bool callbacks);
    // Nested: the sequence sets the child's own time, delay included.
    void SetTimeFromParent(float t, bool callbacks);
    void Rewind(bool includeDelay);
    void Restart(bool includeDelay);
    void Complete();

protected:
    // Takes the start values of "to" tweens, the first time the tween plays.
    virtual void Startup() {}
    // Shows the point `t` seconds into one loop; `forward` tells the direction of travel.
    virtual void Render(float t) = 0;
    // A Restart loop begins again.
    virtual void OnLoopRestart() {}
    virtual void OnRewound() {}
    void EnsureStarted() {
        if (!started) {
            started = true;
            Startup();
        }
    }

private:
    static void Call(const std::function<void()>& fn);
};

}  // namespace engine
