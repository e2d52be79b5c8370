#pragma once
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/vcam/VirtualCamera.h"

// The process-wide registry of virtual cameras: a switch turns one on and every other
// registered one off. Entries are weak because the registry outlives the scenes that hold the
// cameras; cameras that are gone are skipped.
class CameraManager {
public:
    CameraManager() = delete;

    static void Register(engine::VirtualCamera* camera);
    static void Unregister(engine::VirtualCamera* camera);
    static void Release();
    static void SwitchCamera(engine::VirtualCamera* camera,
                             const std::function<void()>& onBegin = nullptr,
                             const std::function<void()>& onEnd = nullptr);
    static engine::VirtualCamera* ActiveVirtualCamera();
    static bool IsVirtualCameraActive(const engine::VirtualCamera* camera);

private:
    static std::vector<engine::Ref<engine::VirtualCamera>>& virtualCameras();
    static engine::Ref<engine::VirtualCamera> activeVirtualCamera;
};
