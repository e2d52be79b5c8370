#pragma once
#include "platform/core/Object.h"

namespace engine {

// An editor-authored data asset: a JSON file {"type": "<registered type>", "fields": {...}}.
// Loaded once per engine through Resources and shared read-only by everyone who references it.
class DataAsset : public Object {
public:
    DataAsset() = default;
};

}  // namespace engine
