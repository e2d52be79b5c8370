#pragma once

// Registers the components of the analytics services with the type registry; safe to call
// more than once.
void RegisterUserLogTypes();
