#pragma once

namespace engine {

// Registers the virtual camera components and their enums with the type registry. Safe to
// call more than once.
void RegisterVcamTypes();

}  // namespace engine
