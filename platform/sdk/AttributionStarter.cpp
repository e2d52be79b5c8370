/*
 * Hands the component's public fields to the Attribution service in Start and lists the same
 * fields for reflection. A second starter changes nothing, because the service ignores repeated
 * starts.
 */
#include "platform/sdk/AttributionStarter.h"

#include "platform/sdk/Attribution.h"

namespace engine {

void AttributionStarter::Start() {
    Attribution::Get().Start(appId, devKey, getConversionData);
}

const TypeInfo* AttributionStarter::Type() const {
    return TypeRegistry::Get().Of<AttributionStarter>();
}

void AttributionStarter::Reflect(TypeBuilder<AttributionStarter>& t) {
    t.Field("appId", &AttributionStarter::appId)
        .Field("devKey", &AttributionStarter::devKey)
        .Field("getConversionData", &AttributionStarter::getConversionData);
}

}  // namespace engine
