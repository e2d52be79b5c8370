#pragma once

union SDL_Event;

// F8 in the window takes the device off the network or back on, so the start menu's offline
// notice can be tried without unplugging anything. True when the event was that key.
bool HandleNetworkKey(const SDL_Event& event);
