#pragma once

// Registers the development scene components with the type registry (idempotent).
void RegisterDevLevelTypes();
