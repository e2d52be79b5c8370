#pragma once

namespace engine {

// Where a banner or MRec view sits on the screen.
enum class AdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

}  // namespace engine
