/*
 * On waking, attaches the aim to the VirtualCamera beside it, if any.
 */
#include "platform/vcam/CameraAim.h"

#include "platform/core/GameObject.h"
#include "platform/vcam/VirtualCamera.h"

namespace engine {

void CameraAim::Awake() {
    if (auto* v = GetComponent<VirtualCamera>()) v->AttachAim(this);
}

}  // namespace engine
