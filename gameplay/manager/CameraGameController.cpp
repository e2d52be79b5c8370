/*
 * Turns a CameraPurpose into one of the level's cameras and acts on it. Switching, aiming,
 * activating and placing by purpose all find their camera through CameraOf, whose flag decides
 * whether PreStart counts. Registration and switching go through CameraManager, while aiming,
 * activating and placing work directly on the camera.
 */
#include "gameplay/manager/CameraGameController.h"

#include "gameplay/levels/BaseLevel.h"
#include "gameplay/manager/CameraManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Velmaro::Scripts::Manager {

// The pre-start camera is registered once here, apart from the other six, which are registered at
// each enable.
void CameraGameController::Awake() {
    CameraManager::Register(preStartCamera.get());
}

void CameraGameController::OnEnable() {
    CameraManager::Register(followCamera.get());
    CameraManager::Register(ballChoosingCamera.get());
    CameraManager::Register(worldChoosingCameras.get());
    CameraManager::Register(standbyCamera.get());
    CameraManager::Register(endLevelCamera.get());
    CameraManager::Register(otherFollowCamera.get());
}

void CameraGameController::OnDisable() {
    CameraManager::Release();
}

void CameraGameController::SwitchCamera(CameraPurpose purpose, const std::function<void()>& onBegin,
                                        const std::function<void()>& onEnd) {
    // Relies on the enum's order: a new purpose that should be switchable has to lie between
    // Follow and OtherGameplayMode. For a rejected purpose neither callback is passed on.
    if (purpose < CameraPurpose::Follow || purpose > CameraPurpose::OtherGameplayMode) return;
    CameraManager::SwitchCamera(CameraOf(purpose, false), onBegin, onEnd);
}

void CameraGameController::SetCameraFollowAndLookAt(engine::VirtualCamera* camera,
                                                    engine::Transform* follow,
                                                    engine::Transform* lookAt) {
    if (!camera) return;
    camera->SetFollow(follow);
    camera->SetLookAt(lookAt);
}

void CameraGameController::AssigningCamera(CameraPurpose purpose, engine::Transform* follow,
                                           engine::Transform* lookAt) {
    // Passing true makes this the one call by purpose that also reaches the pre-start camera.
    if (engine::VirtualCamera* camera = CameraOf(purpose, true))
        SetCameraFollowAndLookAt(camera, follow, lookAt);
}

void CameraGameController::SetActiveCamera(CameraPurpose purpose, bool active) {
    engine::VirtualCamera* camera = CameraOf(purpose, false);
    if (!camera) return;
    // The object is activated before its camera is enabled, and switching off runs in the reverse
    // order.
    if (active) {
        camera->gameObject()->SetActive(true);
        camera->SetEnabled(true);
    } else {
        camera->SetEnabled(false);
        camera->gameObject()->SetActive(false);
    }
}

void CameraGameController::ResetCurrentCameraTransform(CameraPurpose purpose,
                                                       const engine::Vector3& position) {
    PlaceCamera(CameraOf(purpose, false), position);
}

// Takes the camera from CameraManager instead of a purpose, so it can move one that isn't among
// this controller's fields.
void CameraGameController::ResetCurrentCameraTransform(const engine::Vector3& position) {
    PlaceCamera(CameraManager::ActiveVirtualCamera(), position);
}

engine::VirtualCamera* CameraGameController::CameraOf(CameraPurpose purpose,
                                                      bool withPreStart) const {
    switch (purpose) {
        case CameraPurpose::Follow:
            return followCamera.get();
        case CameraPurpose::ChooseBall:
            return ballChoosingCamera.get();
        case CameraPurpose::ChooseWorld:
            return worldChoosingCameras.get();
        case CameraPurpose::Standby:
            return standbyCamera.get();
        case CameraPurpose::EndGame:
            return endLevelCamera.get();
        case CameraPurpose::OtherGameplayMode:
            return otherFollowCamera.get();
        case CameraPurpose::PreStart:
            return withPreStart ? preStartCamera.get() : nullptr;
    }
    // Reached for a value outside the enum. Callers that use the result directly must check for
    // null, which PreStart without the flag and an unset camera also give.
    return nullptr;
}

void CameraGameController::PlaceCamera(engine::VirtualCamera* camera,
                                       const engine::Vector3& position) {
    if (!camera) return;
    // Replaces the rotation as well as the position, so an earlier tilt of the camera is lost.
    camera->transform()->SetPositionAndRotation(position, engine::Quaternion(1, 0, 0, 0));
}

// The cameras are given the level's own points as targets, so this has to be called again when
// another level takes its place. The follow, end-level, pre-start and other-mode cameras keep
// their targets.
void CameraGameController::AimAtLevel(const GameEntities::Levels::BaseLevel& level) {
    AimAt(CameraPurpose::ChooseBall, level.FirstCheckPoint());
    AimAt(CameraPurpose::ChooseWorld, level.WorldChoosenLookPoint());
    AimAt(CameraPurpose::Standby, level.StandbyPoint());
}

}  // namespace Velmaro::Scripts::Manager
