#pragma once

// How a bot picks its next node.
enum class BotMovementType : int {
    // Follow the graph's successors.
    Waypoints = 0,
    // Go to random nodes of the whole set.
    Random = 1,
};
