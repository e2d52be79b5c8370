#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/vcam/CameraAim.h"
#include "platform/vcam/CameraBody.h"

namespace engine {

template <class T>
class TypeBuilder;

// A camera pose that the camera brain can show: a body (Transposer) beside it moves it after
// its follow target, an aim (LookAtAim) turns it toward its look-at target. Its own transform
// holds the pose. The brain shows the enabled, active camera of highest priority; of equal
// priorities, the one activated last.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    float fieldOfView = 60.f;  // vertical, degrees; the brain gives it to the camera

    static void Reflect(TypeBuilder<VirtualCamera>& t);
    bool IsBehaviour() const override { return false; }  // the brain drives it

    void SetFollow(Transform* t) { follow = t; }
    void SetLookAt(Transform* t) { lookAt = t; }

    // The body of type T beside this camera, none when it has another (or none).
    template <class T>
    T* GetBody() const {
        return dynamic_cast<T*>(_body.get());
    }
    CameraBody* body() const { return _body.get(); }
    CameraAim* aim() const { return _aim.get(); }

    // Forgets the last pose: the next update places the camera without damping, as when it
    // is activated.
    void InvalidateState() { _stateValid = false; }
    // Moves and turns the camera for this frame; runs once a frame however many brains ask.
    void UpdateCameraState(float deltaTime);
    // Order of activation among the engine's virtual cameras (later is larger).
    uint64_t activationOrder() const { return _activation; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBody;
    friend class CameraAim;
    void AttachBody(CameraBody* b) { _body = b; }
    void AttachAim(CameraAim* a) { _aim = a; }

    Ref<CameraBody> _body;
    Ref<CameraAim> _aim;
    bool _stateValid = false;
    int64_t _updatedFrame = -1;
    uint64_t _activation = 0;
};

}  // namespace engine
