#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

class VirtualCamera;

// The engine's enabled, active virtual cameras. Cameras enter on OnEnable and leave on
// OnDisable, so the brain never searches the scene.
class VirtualCameraRegistry : public EngineService {
public:
    static VirtualCameraRegistry& Get() { return Engine::Get().Service<VirtualCameraRegistry>(); }
    static VirtualCameraRegistry* Find() {
        return Engine::Exists() ? Engine::Get().FindService<VirtualCameraRegistry>() : nullptr;
    }

    void Add(VirtualCamera* c);
    void Remove(VirtualCamera* c);
    const std::vector<VirtualCamera*>& cameras() const { return _cameras; }
    // Highest priority; of equal priorities the one activated last. None when there is none.
    VirtualCamera* Highest() const;
    uint64_t NextActivation() { return ++_activations; }

private:
    std::vector<VirtualCamera*> _cameras;
    uint64_t _activations = 0;
};

}  // namespace engine
