/*
 * Drives the per-frame stream and the timers from one engine hook: each Run first emits the frame
 * count, then walks the timers by index. Disposing a timer only clears its alive flag; Run skips
 * such entries and erases them after the walk, so indexes stay valid while observers add or
 * dispose timers.
 */
#include "platform/rx/FrameStreams.h"

namespace engine {

FrameStreams::FrameStreams() {
    hook_ = Engine::Get().AddHook(
        Phase::Tweens, [this] { Run(); }, 10);
}

FrameStreams::~FrameStreams() {
    if (Engine::Exists()) Engine::Get().RemoveHook(hook_);
}

Disposable FrameStreams::AddTimer(float due, float period, bool ignoreTimeScale,
                                  Observer<int64_t> o) {
    Engine& e = Engine::Get();
    auto t = std::make_shared<Timer>();
    t->observer = std::move(o);
    t->realtime = ignoreTimeScale;
    t->next = (ignoreTimeScale ? e.realtimeAsDouble() : e.timeAsDouble()) + (due < 0 ? 0 : due);
    t->period = period;
    t->frame = e.frameCount();
    std::weak_ptr<Timer> weak = t;
    timers_.push_back(std::move(t));
    return Disposable::Create([weak] {
        if (auto t = weak.lock()) t->alive = false;
    });
}

void FrameStreams::Run() {
    Engine& e = Engine::Get();
    frames_.OnNext(e.frameCount());
    const double time = e.timeAsDouble();
    const double real = e.realtimeAsDouble();
    const int64_t frame = e.frameCount();
    constexpr double EPSILON = 1e-5;
    bool dead = false;
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Timer> t = timers_[i];  // the observer may dispose it
        if (!t->alive) {
            dead = true;
            continue;
        }
        // A timer waits for a frame later than the one it was added in, even with due 0.
        if (frame <= t->frame) continue;
        if ((t->realtime ? real : time) + EPSILON < t->next) continue;
        int64_t value = t->count++;
        bool last = t->period < 0;
        // Advancing from the old due time avoids drift: with next 1.0 and period 0.5, firing at
        // 1.2 leaves next at 1.5. Period 0 leaves next unchanged, so the timer fires every frame.
        if (last)
            t->alive = false;
        else
            t->next += t->period > 0 ? t->period : 0;
        t->observer.OnNext(value);
        if (last) {
            t->observer.OnCompleted();
            dead = true;
        }
    }
    if (dead) std::erase_if(timers_, [](const std::shared_ptr<Timer>& t) { return !t->alive; });
}

}  // namespace engine
