#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenCore.h"

namespace engine {

// Owns every tween and steps the ones that play in the Tweens phase. A steady frame allocates
// nothing: killed tweens are freed after the pass and their slots reused.
class TweenManager : public EngineService {
public:
    TweenManager();
    ~TweenManager() override;
    static TweenManager& Get() { return Engine::Get().Service<TweenManager>(); }
    // None when no engine or no tween was ever made (handles stay harmless then).
    static TweenManager* Find();

    // Takes the tween; returns its slot and serial for a handle.
    TweenCore* Add(std::unique_ptr<TweenCore> t);
    TweenCore* Resolve(uint32_t slot, uint64_t serial) const {
        if (slot >= slots_.size()) return nullptr;
        TweenCore* t = slots_[slot].get();
        return t && t->serial == serial && !t->killed ? t : nullptr;
    }
    void Kill(TweenCore* t, bool complete);
    // Kills every tween (nested ones through their sequence) whose target is o.
    int KillTarget(const Object* o, bool complete);
    void KillAll(bool complete);
    bool IsTweening(const Object* o) const;
    // A tween was put in a sequence: it leaves the frame loop's list, its sequence steps it.
    void Nested() {
        dirty_ = true;
        if (!running_) Compact();
    }
    size_t playingCount() const;
    size_t liveCount() const { return live_; }

    void Run();

private:
    void Free(TweenCore* t);
    void Compact();
    std::vector<std::unique_ptr<TweenCore>> slots_;
    std::vector<uint32_t> free_;
    std::vector<TweenCore*> active_;
    size_t live_ = 0;
    int hook_ = 0;
    bool running_ = false;
    bool dirty_ = false;
};

}  // namespace engine
