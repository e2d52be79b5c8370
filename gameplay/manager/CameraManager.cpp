/*
 * Switches between virtual cameras by way of two shared statics, the list of registered cameras
 * and the last one switched to. SwitchCamera walks the list to turn the others off, so a camera
 * missing from it stays as it was.
 */
#include "gameplay/manager/CameraManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"

// Written only by SwitchCamera; Unregister and Release leave it as it is.
engine::Ref<engine::VirtualCamera> CameraManager::activeVirtualCamera;

std::vector<engine::Ref<engine::VirtualCamera>>& CameraManager::virtualCameras() {
    // Built on the first call, so Register works even during another file's static initialization.
    static std::vector<engine::Ref<engine::VirtualCamera>> cameras;
    return cameras;
}

void CameraManager::Register(engine::VirtualCamera* camera) {
    if (!camera) return;
    auto& cameras = virtualCameras();
    // Entries of unloaded scenes would pile up otherwise.
    std::erase_if(cameras, [](const engine::Ref<engine::VirtualCamera>& c) { return !c; });
    // Duplicates are kept: a camera registered twice needs two Unregister calls.
    cameras.emplace_back(camera);
}

void CameraManager::Unregister(engine::VirtualCamera* camera) {
    if (!camera) return;
    auto& cameras = virtualCameras();
    auto it = std::find_if(
        cameras.begin(), cameras.end(),
        [camera](const engine::Ref<engine::VirtualCamera>& c) { return c.get() == camera; });
    if (it != cameras.end()) cameras.erase(it);
}

void CameraManager::Release() {
    virtualCameras().clear();
}

void CameraManager::SwitchCamera(engine::VirtualCamera* camera,
                                 const std::function<void()>& onBegin,
                                 const std::function<void()>& onEnd) {
    if (!camera) return;
    if (onBegin) onBegin();
    camera->gameObject()->SetActive(true);
    // Set before the others go off, so code run by their deactivation already sees the new camera
    // as active.
    activeVirtualCamera = camera;
    // Index loop: a camera's OnDisable may register or unregister others.
    auto& cameras = virtualCameras();
    for (size_t i = 0; i < cameras.size(); ++i) {
        engine::VirtualCamera* other = cameras[i].get();
        if (other && other != camera) other->gameObject()->SetActive(false);
    }
    if (onEnd) onEnd();
}

engine::VirtualCamera* CameraManager::ActiveVirtualCamera() {
    return activeVirtualCamera.get();
}

bool CameraManager::IsVirtualCameraActive(const engine::VirtualCamera* camera) {
    // Null matches when no camera is active.
    return activeVirtualCamera.get() == camera;
}
