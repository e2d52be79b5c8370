#pragma once

// The football battle's components: goals, the fall catcher, the pitch, the score keeper and
// the battle manager.
void RegisterFootballTypes();
