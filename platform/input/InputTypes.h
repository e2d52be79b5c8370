#pragma once

namespace engine {

// Registers the input module's enums with the type registry. Safe to call more than once.
void RegisterInputTypes();

}  // namespace engine
