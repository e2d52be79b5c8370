#pragma once

namespace engine {

// Registers the physics components, the material asset, their enums and the "physics" section
// of the project settings. Safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace engine
