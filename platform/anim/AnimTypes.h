#pragma once

namespace engine {

// Registers the animator, its controller and clip assets, the skeleton components and data,
// and their enums with the type registry. Safe to call more than once.
void RegisterAnimTypes();

}  // namespace engine
