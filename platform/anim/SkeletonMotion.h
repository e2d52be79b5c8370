#pragma once

namespace engine {

// The procedural movement a stand-in skeleton animation gives its sprite.
enum class SkeletonMotion { None, Bob, Pulse, Shake, Spin, Pop, Swing };

}  // namespace engine
