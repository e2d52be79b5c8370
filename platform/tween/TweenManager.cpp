/*
 * Steps tweens once per Tweens phase and owns them in slots that handles address by number and
 * serial. Killing a tween only marks it. Compact later drops it from active_, destroys it and
 * returns its slot to free_, so raw pointers stay usable while a loop walks the list. running_
 * tells Kill and Nested that such a walk is under way, and dirty_ that a compaction is still owed.
 */
#include "platform/tween/TweenManager.h"

#include <utility>

#include "platform/tween/SequenceCore.h"

namespace engine {

namespace {
// Process-wide, so a handle from an earlier engine never matches a tween of a later one.
uint64_t NextSerial() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

TweenManager::TweenManager() {
    slots_.reserve(256);
    free_.reserve(256);  // else the first tweens to end grow it inside a frame
    active_.reserve(256);
    hook_ = Engine::Get().AddHook(
        Phase::Tweens, [this] { Run(); }, 0);
}

TweenManager::~TweenManager() {
    if (Engine::Exists()) Engine::Get().RemoveHook(hook_);
}

TweenManager* TweenManager::Find() {
    return Engine::Exists() ? Engine::Get().FindService<TweenManager>() : nullptr;
}

TweenCore* TweenManager::Add(std::unique_ptr<TweenCore> t) {
    uint32_t slot;
    if (!free_.empty()) {
        // A reused slot gets a new serial below, so Resolve rejects handles to the slot's former
        // tween.
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    t->slot = slot;
    t->serial = NextSerial();
    // Run passes over a tween until the frame after this one: added in frame 10, it first advances
    // in frame 11.
    t->createdFrame = Engine::Get().frameCount();
    TweenCore* raw = t.get();
    slots_[slot] = std::move(t);
    active_.push_back(raw);
    ++live_;
    return raw;
}

void TweenManager::Kill(TweenCore* t, bool complete) {
    if (!t || t->killed) return;
    if (complete) t->Complete();
    if (t->killed) return;  // completing it auto-killed it
    // Set before onKill runs, so a callback that kills the same tween again returns at the top.
    t->killed = true;
    dirty_ = true;
    if (t->onKill) {
        // The callback may kill another tween and so trigger a compaction that destroys t; the
        // copy keeps the running function alive, and t is not touched afterwards.
        auto fn = t->onKill;
        fn();
    }
    if (!running_) Compact();
}

int TweenManager::KillTarget(const Object* o, bool complete) {
    if (!o) return 0;
    int n = 0;
    // The old value is restored afterwards, so a call made from a callback inside Run leaves the
    // compaction to Run.
    const bool wasRunning = std::exchange(running_, true);  // no compaction under the loop
    for (size_t i = 0; i < active_.size(); ++i) {
        TweenCore* t = active_[i];
        if (t->killed || t->parent || t->target.get() != o) continue;
        Kill(t, complete);
        ++n;
    }
    running_ = wasRunning;
    if (!running_ && dirty_) Compact();
    return n;
}

void TweenManager::KillAll(bool complete) {
    const bool wasRunning = std::exchange(running_, true);
    for (size_t i = 0; i < active_.size(); ++i)
        if (!active_[i]->killed && !active_[i]->parent) Kill(active_[i], complete);
    running_ = wasRunning;
    if (!running_ && dirty_) Compact();
}

bool TweenManager::IsTweening(const Object* o) const {
    for (TweenCore* t : active_)
        if (!t->killed && !t->parent && t->playing && !t->complete && t->target.get() == o)
            return true;
    return false;
}

size_t TweenManager::playingCount() const {
    size_t n = 0;
    for (TweenCore* t : active_)
        if (!t->killed && !t->parent && t->playing && !t->complete) ++n;
    return n;
}

void TweenManager::Run() {
    Engine& e = Engine::Get();
    const float dt = e.deltaTime();
    const float udt = e.unscaledDeltaTime();
    const int64_t frame = e.frameCount();
    running_ = true;
    // Callbacks may append tweens; the fixed count leaves those for a later frame, and indexing
    // survives a reallocation of active_.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* t = active_[i];
        if (t->killed || t->parent) continue;
        if (t->TargetGone()) {
            Kill(t, false);
            continue;
        }
        if (!t->playing || t->complete || t->createdFrame >= frame) continue;
        t->Advance(t->ignoreTimeScale ? udt : dt);
        if (t->complete && t->autoKill) Kill(t, false);
    }
    running_ = false;
    if (dirty_) Compact();
}

// Children go first, while the sequence that lists them still exists; resetting the slot destroys
// t, so it comes last.
void TweenManager::Free(TweenCore* t) {
    if (auto* s = dynamic_cast<SequenceCore*>(t))
        for (auto& it : s->items)
            if (it.tween) Free(it.tween);
    uint32_t slot = t->slot;
    t->killed = true;
    free_.push_back(slot);
    --live_;
    slots_[slot].reset();
}

void TweenManager::Compact() {
    dirty_ = false;
    // Nested tweens first, so freeing a sequence (and its children) leaves no stale pointer here.
    size_t w = 0;
    for (size_t r = 0; r < active_.size(); ++r)
        if (!active_[r]->parent) active_[w++] = active_[r];
    active_.resize(w);
    // Survivors slide down in place: with A, killed B and C, A stays at 0, B is freed, C moves to
    // 1 and the size becomes 2.
    w = 0;
    for (size_t r = 0; r < active_.size(); ++r) {
        TweenCore* t = active_[r];
        if (t->killed) {
            Free(t);
            continue;
        }
        active_[w++] = t;
    }
    active_.resize(w);
}

}  // namespace engine
