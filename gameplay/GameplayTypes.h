#pragma once

// Registers the gameplay component, data-asset and enum types with the type registry.
// Idempotent.
void RegisterGameplayTypes();
