#pragma once

namespace engine {

// Registers the render components, data assets and enums with the type registry and the .obj
// and .png loaders with the resources; with an engine running, also its built-in meshes.
// Safe to call any number of times.
void RegisterRenderTypes();

}  // namespace engine
