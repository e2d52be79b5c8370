#pragma once
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

class SkeletonRenderer;

// Draws the enabled skeletons into the frame's 2D overlay, after the late updates so they show
// the pose of this frame and land over what the UI drew before them.
class SkeletonSystem : public EngineService {
public:
    static constexpr int HOOK_ORDER = 900;

    SkeletonSystem();
    ~SkeletonSystem() override;
    static SkeletonSystem& Get() { return Engine::Get().Service<SkeletonSystem>(); }
    static SkeletonSystem* Find() {
        return Engine::Exists() ? Engine::Get().FindService<SkeletonSystem>() : nullptr;
    }
    void Add(SkeletonRenderer* r);
    void Remove(SkeletonRenderer* r);
    const std::vector<SkeletonRenderer*>& renderers() const { return _renderers; }

private:
    void Draw();
    std::vector<SkeletonRenderer*> _renderers;
    int _hook = 0;
};

}  // namespace engine
