#pragma once

namespace engine {

// Registers the UI component types and enums with the type registry (editor field names in
// camelCase), and the .ttf font loader (PNG
// images come from the render module's loader; sprite fields wrap them). Safe to call more than
// once.
void RegisterUiTypes();

}  // namespace engine
