/*
 * Plays a timeline by moving from the time shown last to the new one. Render eases the time and
 * hands both points to Move, which sets the nested tweens it touches and fires the callbacks it
 * passes. The time shown last must be kept in step with what the children show, so loop restarts
 * and rewinds reset it to -1.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace engine {

void SequenceCore::AddTween(TweenCore* t, float at) {
    t->parent = this;
    items.push_back(Item{t, nullptr, at});
    lastStart = at;
    // The child's length is measured here once, so its delay and loops should be settled before it
    // is added.
    duration = std::max(duration, at + t->Span());
}

void SequenceCore::AddCallback(std::function<void()> fn, float at) {
    items.push_back(Item{nullptr, std::move(fn), at});
    duration = std::max(duration, at);
}

void SequenceCore::Render(float t) {
    // A sequence of zero length stays at time 0, which avoids the division and still fires
    // callbacks placed at 0.
    float st = duration > 0.f ? EvaluateEase(ease, t / duration) * duration : 0.f;
    Move(prev_, st);
    prev_ = st;
}

void SequenceCore::OnLoopRestart() {
    // Finish the loop that ended, then put everything back at its start for the next one.
    Move(prev_, duration);
    Move(duration, 0.f);
    // Below 0, so that a callback at time 0 fires again in the new loop.
    prev_ = -1.f;
}

void SequenceCore::Move(float from, float to) {
    if (to >= from) {
        // By index and with a fresh size, as a callback may grow the vector. Items are visited in
        // the order added, not by start time.
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            if (!it.tween) {
                // The window excludes from and includes to: a callback at 1 fires on the move 0.5
                // to 1, not on the next one from 1.
                if (!silent && from + TWEEN_TIME_EPSILON < it.start &&
                    it.start <= to + TWEEN_TIME_EPSILON && it.callback) {
                    auto fn = it.callback;  // it may add items
                    try {
                        fn();
                    } catch (const std::exception& e) {
                        Debug::LogError(std::string("a sequence callback threw: ") + e.what());
                    }
                }
                continue;
            }
            float a = it.start, b = it.start + it.tween->Span();
            if (to + TWEEN_TIME_EPSILON < a || from > b) continue;  // not reached, or already past
            // Clamped to the child's span, so a big step still shows its end: start 1, span 2, a
            // move from 0.5 to 5 gives 2.
            it.tween->SetTimeFromParent(std::min(std::max(to, a), b) - a, !silent);
        }
    } else {
        // Last to first, so when several tweens change one value, the start value of the earliest
        // is what remains.
        for (size_t i = items.size(); i-- > 0;) {
            const Item& it = items[i];
            if (!it.tween) continue;
            float a = it.start, b = it.start + it.tween->Span();
            if (from < a || to > b) continue;
            if (!it.tween->started) continue;  // never shown: nothing to put back
            it.tween->SetTimeFromParent(std::max(to, a) - a, !silent);
        }
    }
}

}  // namespace engine
