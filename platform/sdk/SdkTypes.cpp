/*
 * Binds AttributionStarter to its own TYPE_NAME in the engine's type registry.
 */
#include "platform/sdk/SdkTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/sdk/AttributionStarter.h"

namespace engine {

void RegisterSdkTypes() {
    RegisterType<AttributionStarter>(AttributionStarter::TYPE_NAME);
}

}  // namespace engine
