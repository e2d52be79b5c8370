#pragma once

namespace Velmaro::Scripts::GameEntities::Levels {

// Message: the spare-ball count after a change, -1 once the last one was spent.
struct BallLifePreview {
    int Life = 0;
};

}  // namespace Velmaro::Scripts::GameEntities::Levels
