#pragma once

// Registers the ball's components (controller, input, sound, wing) with the type registry.
// Idempotent. BaseBallDecoration, the wing's base, must be registered first (the gameplay
// types do so).
void RegisterEntityTypes();
