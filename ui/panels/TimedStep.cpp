/*
 * Starts a detached coroutine that waits, then calls the given function once.
 */
#include "ui/panels/TimedStep.h"

#include "platform/async/Task.h"

namespace Velmaro::Scripts::UI {

namespace {

// Taking the parameters by value keeps them alive in the coroutine after Start has returned.
engine::Task Run(float seconds, engine::CancellationToken token, std::function<void()> step) {
    co_await engine::Task::Delay(seconds, token);
    if (token.IsCancellationRequested()) co_return;
    if (step) step();
}

}  // namespace

void TimedStep::Start(float seconds, engine::CancellationToken token, std::function<void()> step) {
    Run(seconds, std::move(token), std::move(step)).Forget();
}

}  // namespace Velmaro::Scripts::UI
