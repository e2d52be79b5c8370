#pragma once

// What a bot does as it sets off towards a node.
enum class BotDecision : int {
    Run = 0,
    Jump = 1,
};
