#pragma once

// Registers the panel components and their records with the type registry. Idempotent.
void RegisterUiPanelTypes();
