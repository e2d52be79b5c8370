#pragma once

// Registers the level pieces with the type registry (idempotent).
void RegisterLevelTypes();
