/*
 * Registers the virtual camera enums first, then the components, under the names that data refers
 * to them by.
 */
#include "platform/vcam/VcamTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/vcam/CameraBlend.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/LookAtAim.h"
#include "platform/vcam/Transposer.h"
#include "platform/vcam/VirtualCamera.h"

namespace engine {

void RegisterVcamTypes() {
    // Values are cast from the enumerators, so reordering the enum keeps this table right; a new
    // mode still needs its own row.
    RegisterEnum<Transposer::BindingMode>(
        {{"LockToTargetWithWorldUp",
          static_cast<int>(Transposer::BindingMode::LockToTargetWithWorldUp)},
         {"SimpleFollowWithWorldUp",
          static_cast<int>(Transposer::BindingMode::SimpleFollowWithWorldUp)}});
    using S = CameraBlend::Style;
    // A new blend style needs a row here and a case in CameraBlend::Weight, which otherwise falls
    // back to linear.
    RegisterEnum<S>({{"Cut", static_cast<int>(S::Cut)},
                     {"EaseInOut", static_cast<int>(S::EaseInOut)},
                     {"EaseIn", static_cast<int>(S::EaseIn)},
                     {"EaseOut", static_cast<int>(S::EaseOut)},
                     {"HardIn", static_cast<int>(S::HardIn)},
                     {"HardOut", static_cast<int>(S::HardOut)},
                     {"Linear", static_cast<int>(S::Linear)}});
    // The string is separate from the class name, so renaming the class leaves the registered name
    // unchanged.
    RegisterType<VirtualCamera>("VirtualCamera");
    RegisterType<Transposer>("Transposer");
    RegisterType<LookAtAim>("LookAtAim");
    RegisterType<CameraBrain>("CameraBrain");
}

}  // namespace engine
