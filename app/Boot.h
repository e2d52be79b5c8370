#pragma once
#include "app/CommandLine.h"

// Starts the engine, checks the content, runs the build list's first scene (or --scene) on the
// chosen host. Returns the process exit code: 0, or 2 for a bad setting or asset.
int RunGame(const CommandLine& cmd);

// Registers every platform and game type with the type registry (idempotent).
void RegisterAllTypes();
