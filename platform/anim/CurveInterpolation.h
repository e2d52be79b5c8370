#pragma once

namespace engine {

// Between keys: straight lines, held values (activation), or smooth with automatic tangents.
enum class CurveInterpolation { Linear, Constant, Smooth };

}  // namespace engine
