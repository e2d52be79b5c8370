#pragma once
#include <functional>

#include "platform/async/CancellationToken.h"

namespace Velmaro::Scripts::UI {

// A panel's delayed step: waits in scaled game time (time scale 0 holds it) on the frame loop,
// then runs the step unless the token fired meanwhile. Fire-and-forget.
struct TimedStep {
    static void Start(float seconds, engine::CancellationToken token, std::function<void()> step);
};

}  // namespace Velmaro::Scripts::UI
