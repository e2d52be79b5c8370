#pragma once
#include <functional>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks. Its ease maps its own time; nested tweens follow it.
// Callbacks fire when the timeline passes them going forward.
class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }
    struct Item {
        TweenCore* tween = nullptr;  // or a callback
        std::function<void()> callback;
        float start = 0.f;
    };
    std::vector<Item> items;
    float lastStart = 0.f;  // where the last tween went, for Join

    void AddTween(TweenCore* t, float at);
    void AddCallback(std::function<void()> fn, float at);

protected:
    void Render(float t) override;
    void OnLoopRestart() override;
    void OnRewound() override { prev_ = -1.f; }

private:
    void Move(float from, float to);
    float prev_ = -1.f;  // timeline time last shown; -1 before the first
};

}  // namespace engine
