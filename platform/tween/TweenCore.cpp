/*
 * Turns elapsed time into a point in one loop and reports progress. Advance spends the delay and
 * SetTimeFromParent subtracts it; both then end in SetPosition, which works out the loop, calls
 * Render and updates the flags and callbacks. Start values are taken once, through EnsureStarted,
 * before the first point is shown.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace engine {

void TweenCore::Call(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("a tween callback threw: ") + e.what());
    }
}

void TweenCore::Advance(float dt) {
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed + TWEEN_TIME_EPSILON < delay) return;
        if (delayElapsed < delay) delayElapsed = delay;
        // What is left of the step after the delay goes into the tween: delay 0.5, elapsed 0.45,
        // step 0.1 moves it by 0.05.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    EnsureStarted();
    SetPosition(position + dt, true);
}

void TweenCore::SetPosition(float p, bool callbacks) {
    const bool finite = !Infinite();
    const float full = FullDuration();
    if (p < 0.f) p = 0.f;
    // Snaps to the end, so rounding cannot leave a tween just short of completion.
    if (finite && p + TWEEN_TIME_EPSILON >= full) p = full;
    const bool atEnd = finite && p >= full;

    int loop = 0;
    float t = 0.f;  // zero-length tweens render their end at once (see Render)
    if (duration > 0.f) {
        if (atEnd) {
            // The end belongs to the last loop: with three loops of 1 s, 2.25 is loop 2 at 0.25,
            // and 3 is loop 2 at 1, not loop 3 at 0.
            loop = loops - 1;
            t = duration;
        } else {
            loop = static_cast<int>(std::floor(p / duration));
            t = p - static_cast<float>(loop) * duration;
        }
    } else if (atEnd) {
        loop = loops - 1;
    }
    const int prevLoop = duration > 0.f
                             ? std::min(static_cast<int>(std::floor(position / duration)),
                                        finite ? loops - 1 : std::numeric_limits<int>::max())
                             : 0;
    position = p;
    // Before Render, so that a sequence finishes and resets the old loop before it shows a time in
    // the new one.
    if (loopType == LoopType::Restart && loop > prevLoop) OnLoopRestart();
    const bool backward = loopType == LoopType::Yoyo && (loop % 2) == 1;
    silent = !callbacks;
    // With two Yoyo loops of 1 s, 1.25 shows 0.75, and the end shows 0, the starting point.
    Render(backward ? duration - t : t);
    silent = false;

    if (!callbacks) {
        complete = atEnd;
        completedLoops = atEnd ? loops : loop;
        return;
    }
    Call(onUpdate);
    const int done = atEnd ? loops : loop;
    // A step across several loops calls onStepComplete once.
    if (done > completedLoops) {
        completedLoops = done;
        Call(onStepComplete);
    } else if (done < completedLoops) {
        completedLoops = done;  // moved back (rewind inside a sequence)
    }
    if (atEnd && !complete) {
        // Set before the call, so the callback already sees a complete tween and calling Complete
        // there does nothing.
        complete = true;
        Call(onComplete);
    } else if (!atEnd) {
        complete = false;
    }
}

void TweenCore::SetTimeFromParent(float t, bool callbacks) {
    // Unlike in Advance, start values are taken as soon as the sequence reaches the child, even
    // during its delay.
    EnsureStarted();
    float p = t - delay;
    SetPosition(p < 0.f ? 0.f : p, callbacks);
}

void TweenCore::Rewind(bool includeDelay) {
    if (started) SetPosition(0.f, false);
    // Reset after SetPosition, which marks a zero-length tween complete even at 0. The flag
    // started stays set, so the start values are kept.
    position = 0.f;
    completedLoops = 0;
    complete = false;
    playing = false;
    if (includeDelay) delayElapsed = 0.f;
    OnRewound();
}

void TweenCore::Restart(bool includeDelay) {
    Rewind(includeDelay);
    // After Rewind, which pauses.
    playing = true;
}

void TweenCore::Complete() {
    if (Infinite() || complete) return;
    // Skips what remains of the delay; the start values must still be taken before the end is
    // shown.
    delayElapsed = delay;
    EnsureStarted();
    SetPosition(FullDuration(), true);
}

}  // namespace engine
