#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

// The attribution SDK's start-up component: set its values right after adding it; before its
// first frame it starts the SDK with them.
class AttributionStarter : public Component {
public:
    static constexpr const char* TYPE_NAME = "AttributionStarter";

    std::string appId;
    std::string devKey;
    bool getConversionData = false;

    void Start() override;
    const TypeInfo* Type() const override;
    static void Reflect(TypeBuilder<AttributionStarter>& t);
};

}  // namespace engine
