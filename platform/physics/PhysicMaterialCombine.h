#pragma once

namespace engine {

// How two touching materials mix a value. When the two sides differ, the later one in this list
// wins (Maximum over Multiply over Minimum over Average).
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

}  // namespace engine
