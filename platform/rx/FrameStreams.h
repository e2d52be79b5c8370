#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/rx/Observer.h"
#include "platform/rx/Subject.h"

namespace engine {

// Feeds the per-frame stream and the timers in the Tweens phase of every frame.
class FrameStreams : public EngineService {
public:
    FrameStreams();
    ~FrameStreams() override;
    static FrameStreams& Get() { return Engine::Get().Service<FrameStreams>(); }

    Observable<int64_t> EveryUpdate() const { return frames_.AsObservable(); }
    // First value after `due` seconds, then one every `period` (none when period < 0).
    Disposable AddTimer(float due, float period, bool ignoreTimeScale, Observer<int64_t> o);
    void Run();

private:
    struct Timer {
        Observer<int64_t> observer;
        double next = 0;
        double period = -1;
        int64_t count = 0;
        int64_t frame = 0;
        bool realtime = false;
        bool alive = true;
    };
    Subject<int64_t> frames_;
    std::vector<std::shared_ptr<Timer>> timers_;  // shared: a disposable may outlive its entry
    int hook_ = 0;
};

}  // namespace engine
