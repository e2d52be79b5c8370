/*
 * Raises the world-change event when a portal starts, if anyone is subscribed.
 */
#include "gameplay/levels/Portal.h"

void Portal::Start() {
    if (!OnAppearChangeWorld.Empty()) OnAppearChangeWorld.Invoke();
}
