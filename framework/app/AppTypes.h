#pragma once

// Registers the component types of framework/app with the type registry. Idempotent.
void RegisterAppTypes();
