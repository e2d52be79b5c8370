#pragma once

// Registers the bot components and their enums with the type registry (idempotent).
void RegisterBotTypes();
