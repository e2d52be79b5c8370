/*
 * Registers the module's component under the name the type registry knows it by.
 */
#include "platform/async/AsyncTypes.h"

#include "platform/async/LifetimeTrigger.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void RegisterAsyncTypes() {
    RegisterType<LifetimeTrigger>("LifetimeTrigger");
}

}  // namespace engine
