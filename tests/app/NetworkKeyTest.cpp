/*
 * Passes hand-made SDL events straight to HandleNetworkKey and watches the reachability that
 * Application reports, with no window or real keyboard involved.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/NetworkKey.h"
#include "platform/core/Application.h"
#include "support/EngineFixture.h"

using engine::Application;
using engine::NetworkReachability;

namespace {

SDL_Event Key(SDL_Keycode key, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    // Zeroing the event first leaves no field undefined; only the type, key and repeat count
    // differ between cases.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

class NetworkKeyTest : public EngineFixture {};

TEST_F(NetworkKeyTest, F8TakesTheDeviceOffTheNetworkAndBackOn) {
    // The test needs a reachable start, or the first press could not show a change.
    ASSERT_NE(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_TRUE(HandleNetworkKey(Key(SDLK_F8)));
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    // A held key's repeats, its release and other keys change nothing.
    EXPECT_FALSE(HandleNetworkKey(Key(SDLK_F8, SDL_KEYDOWN, 1)));
    EXPECT_FALSE(HandleNetworkKey(Key(SDLK_F8, SDL_KEYUP)));
    EXPECT_FALSE(HandleNetworkKey(Key(SDLK_F7)));
    // Had one of the three ignored events toggled the state, this would see it.
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_TRUE(HandleNetworkKey(Key(SDLK_F8)));
    EXPECT_NE(Application::internetReachability(), NetworkReachability::NotReachable);
}

}  // namespace
