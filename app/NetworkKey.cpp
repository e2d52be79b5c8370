/*
 * Flips the engine's reachability between none and local network on an F8 press and reports it on
 * stderr; key repeats are ignored, so holding the key flips it once.
 */
#include "app/NetworkKey.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/core/Application.h"

bool HandleNetworkKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.keysym.sym != SDLK_F8 || event.key.repeat)
        return false;
    using engine::Application;
    using engine::NetworkReachability;
    const bool offline = Application::internetReachability() == NetworkReachability::NotReachable;
    Application::SetInternetReachability(offline ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                 : NetworkReachability::NotReachable);
    // offline is the state before the flip, hence "on" when it was true.
    std::fprintf(stderr, "skyroll: network %s (F8)\n", offline ? "on" : "off");
    return true;
}
