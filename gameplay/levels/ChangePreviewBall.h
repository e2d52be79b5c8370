#pragma once

namespace Velmaro::Scripts::GameEntities::Levels {

// Message: another ball skin was selected, so the checkpoints' preview balls change.
struct ChangePreviewBall {};

}  // namespace Velmaro::Scripts::GameEntities::Levels
