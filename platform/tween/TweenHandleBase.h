/*
 * Gives tweens and sequences one chainable interface without holding a pointer to them. A handle
 * keeps a slot and a serial, and each call asks the TweenManager for the core anew, so a handle
 * may outlive its tween. Settings go through With and reach nested tweens too, while control calls
 * go through Top and skip them. Setters return the handle even when it is inactive, so a chain
 * never breaks.
 */
#pragma once
#include <cstdint>
#include <functional>

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenManager.h"

namespace engine {

// The operations common to tween and sequence handles. A handle whose tween was killed (or
// never was) does nothing and reads as inactive.
template <class Self>
class TweenHandleBase {
public:
    TweenHandleBase() = default;
    // A null core gives serial 0, the mark of an empty handle, so a real tween needs a serial
    // other than 0.
    explicit TweenHandleBase(TweenCore* t) : slot_(t ? t->slot : 0), serial_(t ? t->serial : 0) {}

    // Null when the handle is empty, there is no manager or the tween is not found. Use the
    // pointer at once rather than storing it, since the tween may be killed later.
    TweenCore* Core() const {
        TweenManager* m = serial_ ? TweenManager::Find() : nullptr;
        return m ? m->Resolve(slot_, serial_) : nullptr;
    }
    bool IsActive() const { return Core() != nullptr; }
    // Also true while the delay is still running.
    bool IsPlaying() const {
        TweenCore* t = Core();
        return t && t->playing && !t->complete;
    }
    bool IsComplete() const {
        TweenCore* t = Core();
        return t && t->complete;
    }
    // Excludes the delay: three loops of 2 s give 6, or 2 without loops. An endless tween gives
    // infinity, an inactive handle 0.
    float Duration(bool includeLoops = true) const {
        TweenCore* t = Core();
        return !t ? 0.f : includeLoops ? t->FullDuration() : t->duration;
    }
    // Counts across loops and does not wrap: halfway through the third loop of 1 s it is 2.5.
    float Elapsed() const {
        TweenCore* t = Core();
        return t ? t->position : 0.f;
    }

    Self& SetEase(Ease e) {
        return With([e](TweenCore& t) { t.ease = e; });
    }
    Self& SetDelay(float d) {
        // A negative delay becomes 0. Raising the delay above the time already waited makes a
        // playing tween wait again.
        return With([d](TweenCore& t) { t.delay = d < 0.f ? 0.f : d; });
    }
    // count -1 loops forever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return With([count, type](TweenCore& t) {
            // A count of 0 becomes one loop, and negative counts become -1, the value Infinite
            // tests for.
            t.loops = count < 0 ? -1 : (count == 0 ? 1 : count);
            t.loopType = type;
        });
    }
    Self& SetAutoKill(bool on) {
        return With([on](TweenCore& t) { t.autoKill = on; });
    }
    // true: runs on real time, so it goes on at time scale 0.
    Self& SetUpdate(bool ignoreTimeScale) {
        return With([ignoreTimeScale](TweenCore& t) { t.ignoreTimeScale = ignoreTimeScale; });
    }
    Self& SetTarget(Object* target) {
        return With([target](TweenCore& t) { t.target = target; });
    }
    Self& OnComplete(std::function<void()> fn) {
        // Capturing fn by reference works because With runs the lambda before it returns. A new
        // callback replaces the earlier one.
        return With([&fn](TweenCore& t) { t.onComplete = std::move(fn); });
    }
    Self& OnUpdate(std::function<void()> fn) {
        return With([&fn](TweenCore& t) { t.onUpdate = std::move(fn); });
    }
    Self& OnStepComplete(std::function<void()> fn) {
        return With([&fn](TweenCore& t) { t.onStepComplete = std::move(fn); });
    }
    Self& OnKill(std::function<void()> fn) {
        return With([&fn](TweenCore& t) { t.onKill = std::move(fn); });
    }

    // Control. Nested tweens are driven by their sequence and ignore these.
    void Kill(bool complete = false) {
        if (TweenCore* t = Top()) TweenManager::Get().Kill(t, complete);
    }
    void Complete() {
        if (TweenCore* t = Top()) {
            t->Complete();
            if (t->autoKill) TweenManager::Get().Kill(t, false);
        }
    }
    void Play() {
        if (TweenCore* t = Top()) t->playing = true;
    }
    void PlayForward() { Play(); }
    void Pause() {
        if (TweenCore* t = Top()) t->playing = false;
    }
    void TogglePause() {
        if (TweenCore* t = Top()) t->playing = !t->playing;
    }
    // Back to the start (values included) and paused.
    void Rewind(bool includeDelay = true) {
        if (TweenCore* t = Top()) t->Rewind(includeDelay);
    }
    // From the start again, delay included unless told otherwise.
    void Restart(bool includeDelay = true) {
        if (TweenCore* t = Top()) t->Restart(includeDelay);
    }
    void Goto(float position, bool andPlay = false) {
        if (TweenCore* t = Top()) {
            // Counts the delay as spent; otherwise the next Advance would wait it out first. The
            // position excludes the delay and spans the loops: with three loops of 1 s, 2.25 is a
            // quarter into the third.
            t->delayElapsed = t->delay;
            t->SetPosition(position, true);
            t->playing = andPlay;
        }
    }

    // Compares identity, not state: copies stay equal after the tween is killed, and two empty
    // handles are equal.
    bool operator==(const TweenHandleBase& o) const { return serial_ == o.serial_; }
    explicit operator bool() const { return IsActive(); }

protected:
    // Null for a nested tween, whose time is set by its parent, so the control calls above do
    // nothing on it.
    TweenCore* Top() const {
        TweenCore* t = Core();
        return t && !t->parent ? t : nullptr;
    }
    template <class F>
    Self& With(F&& f) {
        // The cast below relies on Self deriving from TweenHandleBase<Self>.
        if (TweenCore* t = Core()) f(*t);
        return static_cast<Self&>(*this);
    }
    uint32_t slot_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace engine
