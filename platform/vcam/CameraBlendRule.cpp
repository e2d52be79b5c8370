/*
 * Exposes a rule's camera pair and blend to the type registry under their field names.
 */
#include "platform/vcam/CameraBlendRule.h"

#include "platform/core/TypeRegistry.h"
#include "platform/vcam/VirtualCamera.h"

namespace engine {

void CameraBlendRule::Reflect(TypeBuilder<CameraBlendRule>& t) {
    t.Field("from", &CameraBlendRule::from)
        .Field("to", &CameraBlendRule::to)
        .Field("blend", &CameraBlendRule::blend);
}

}  // namespace engine
