#pragma once

namespace engine {

// Registers the SDK component types with the type registry so scenes can carry them. Idempotent.
void RegisterSdkTypes();

}  // namespace engine
