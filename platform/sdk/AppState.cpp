/*
 * Names an app state; any value other than Background reads as "Foreground".
 */
#include "platform/sdk/AppState.h"

namespace engine {

const char* AppStateName(AppState state) {
    return state == AppState::Background ? "Background" : "Foreground";
}

}  // namespace engine
