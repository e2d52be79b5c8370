#pragma once
#include "platform/core/Engine.h"

namespace engine {

// Drives the engine on a virtual clock: every frame advances exactly frameTime seconds.
// Deterministic; tests step it frame by frame.
class HeadlessHost {
public:
    explicit HeadlessHost(Engine& e, float frameTime = 1.f / 60.f)
        : engine_(e), frameTime_(frameTime) {}
    void Step(int frames = 1) {
        for (int i = 0; i < frames && !engine_.quitRequested; ++i)
            engine_.Frame(frameTime_);
    }
    // Steps until `seconds` of virtual real time have passed.
    void Advance(float seconds) {
        int n = static_cast<int>(seconds / frameTime_ + 0.5f);
        Step(n < 1 ? 1 : n);
    }
    float frameTime() const { return frameTime_; }
    void SetFrameTime(float t) { frameTime_ = t; }

private:
    Engine& engine_;
    float frameTime_;
};

}  // namespace engine
