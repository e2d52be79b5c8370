/*
 * Builds a sequence's timeline through its handle: each call resolves the core, picks a start time
 * and adds an item there, or just lengthens the timeline. Tweens pass through Insert, which lets
 * Nestable refuse or adjust them first. On an inactive handle the calls do nothing but return it,
 * so chains still work.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Log.h"
#include "platform/tween/SequenceCore.h"

namespace engine {

namespace {
// Unchecked cast: a Sequence handle must be made from a SequenceCore. Null stays null.
SequenceCore* AsSequence(TweenCore* t) {
    return static_cast<SequenceCore*>(t);
}

TweenCore* Nestable(const Tween& t, SequenceCore* seq) {
    TweenCore* c = t.Core();
    if (!c || !seq) return nullptr;
    if (c->parent || c == seq) {
        Debug::LogWarning("a tween can be put in one sequence only, once");
        return nullptr;
    }
    if (c->Infinite()) {
        Debug::LogWarning("a tween that loops forever cannot be nested; it plays once");
        // An endless child would have an infinite Span and push the sequence's end to infinity.
        c->loops = 1;
    }
    return c;
}
}  // namespace

Sequence& Sequence::Insert(float at, const Tween& t) {
    SequenceCore* seq = AsSequence(Core());
    if (TweenCore* c = Nestable(t, seq)) {
        seq->AddTween(c, at < 0.f ? 0.f : at);
        TweenManager::Get().Nested();
    }
    return *this;
}

Sequence& Sequence::Append(const Tween& t) {
    SequenceCore* seq = AsSequence(Core());
    // The current end is the start: after 2 s of content, a 1 s tween with 0.5 s delay starts at 2
    // and moves the end to 3.5.
    return seq ? Insert(seq->duration, t) : *this;
}

Sequence& Sequence::Join(const Tween& t) {
    SequenceCore* seq = AsSequence(Core());
    // An interval or callback added in between does not change lastStart; before the first tween
    // it is 0.
    return seq ? Insert(seq->lastStart, t) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* seq = AsSequence(Core())) seq->duration += seconds < 0.f ? 0.f : seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // Takes no time, so a tween appended next starts at the same moment.
    if (SequenceCore* seq = AsSequence(Core())) seq->AddCallback(std::move(fn), seq->duration);
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (SequenceCore* seq = AsSequence(Core()))
        seq->AddCallback(std::move(fn), at < 0.f ? 0.f : at);
    return *this;
}

}  // namespace engine
