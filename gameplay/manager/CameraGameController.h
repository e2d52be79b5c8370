#pragma once
#include <functional>

#include "gameplay/manager/CameraPurpose.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/vcam/VirtualCamera.h"

namespace Velmaro::Scripts::GameEntities::Levels {
class BaseLevel;
}

namespace Velmaro::Scripts::Manager {

// The level loop's seven cameras, one per purpose: registered with CameraManager and switched,
// aimed and placed by purpose.
class CameraGameController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<CameraGameController>& t) {
        t.Field("followCamera", &CameraGameController::followCamera)
            .Field("ballChoosingCamera", &CameraGameController::ballChoosingCamera)
            .Field("worldChoosingCameras", &CameraGameController::worldChoosingCameras)
            .Field("standbyCamera", &CameraGameController::standbyCamera)
            .Field("endLevelCamera", &CameraGameController::endLevelCamera)
            .Field("otherFollowCamera", &CameraGameController::otherFollowCamera)
            .Field("preStartCamera", &CameraGameController::preStartCamera);
    }

    engine::Ref<engine::VirtualCamera> followCamera;
    engine::Ref<engine::VirtualCamera> ballChoosingCamera;
    engine::Ref<engine::VirtualCamera> worldChoosingCameras;
    engine::Ref<engine::VirtualCamera> standbyCamera;
    engine::Ref<engine::VirtualCamera> endLevelCamera;
    engine::Ref<engine::VirtualCamera> otherFollowCamera;
    engine::Ref<engine::VirtualCamera> preStartCamera;

    engine::VirtualCamera* FollowCamera() const { return followCamera.get(); }
    engine::VirtualCamera* BallChoosingCamera() const { return ballChoosingCamera.get(); }
    engine::VirtualCamera* WorldChoosingCamera() const { return worldChoosingCameras.get(); }
    engine::VirtualCamera* StandbyCamera() const { return standbyCamera.get(); }
    engine::VirtualCamera* EndLevelCamera() const { return endLevelCamera.get(); }
    engine::VirtualCamera* OtherFollowCamera() const { return otherFollowCamera.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Follow to OtherGameplayMode; PreStart and anything else does nothing.
    void SwitchCamera(CameraPurpose purpose, const std::function<void()>& onBegin = nullptr,
                      const std::function<void()>& onEnd = nullptr);
    void SetCameraFollowAndLookAt(engine::VirtualCamera* camera, engine::Transform* follow,
                                  engine::Transform* lookAt);
    // All seven purposes.
    void AssigningCamera(CameraPurpose purpose, engine::Transform* follow,
                         engine::Transform* lookAt);
    // The purpose's camera follows and looks at the one point, as the level's points are used.
    void AimAt(CameraPurpose purpose, engine::Transform* point) {
        AssigningCamera(purpose, point, point);
    }
    // The menus' cameras at the level's points: the ball choice at its first checkpoint, the
    // world choice and the standby view at theirs.
    void AimAtLevel(const GameEntities::Levels::BaseLevel& level);
    // Follow to OtherGameplayMode. The registry is left alone.
    void SetActiveCamera(CameraPurpose purpose, bool active);
    // Follow to OtherGameplayMode: the camera at the position, with no rotation.
    void ResetCurrentCameraTransform(CameraPurpose purpose, const engine::Vector3& position);
    // The same for CameraManager's active camera; nothing before the first switch.
    void ResetCurrentCameraTransform(const engine::Vector3& position);

private:
    // The purpose's camera; PreStart only when withPreStart.
    engine::VirtualCamera* CameraOf(CameraPurpose purpose, bool withPreStart) const;
    static void PlaceCamera(engine::VirtualCamera* camera, const engine::Vector3& position);
};

}  // namespace Velmaro::Scripts::Manager
