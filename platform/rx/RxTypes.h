#pragma once

namespace engine {

// Registers the reactive module's component types. Idempotent.
void RegisterRxTypes();

}  // namespace engine
