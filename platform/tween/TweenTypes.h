#pragma once

namespace engine {

// Registers the tween enums (Ease, LoopType) for editor fields. Idempotent.
void RegisterTweenTypes();

}  // namespace engine
