#pragma once

namespace engine {

// Registers the async module's component types. Idempotent.
void RegisterAsyncTypes();

}  // namespace engine
