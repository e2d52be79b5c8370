/*
 * On waking, attaches the body to the VirtualCamera beside it, if any.
 */
#include "platform/vcam/CameraBody.h"

#include "platform/core/GameObject.h"
#include "platform/vcam/VirtualCamera.h"

namespace engine {

void CameraBody::Awake() {
    if (auto* v = GetComponent<VirtualCamera>()) v->AttachBody(this);
}

}  // namespace engine
