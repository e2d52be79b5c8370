#pragma once

// Registers the traps and their support components with the type registry (idempotent).
void RegisterTrapTypes();
