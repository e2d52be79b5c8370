#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "platform/async/LockedQueue.h"
#include "platform/sdk/SdkEvent.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

// Where SDK callbacks wait for the main thread. The SDKs may call back on their worker thread;
// a callback only copies its arguments in here, and the owner runs them on the main thread, in
// arrival order, once per frame. Owners hand it out as a shared pointer so that a late callback
// never reaches an owner that is gone.
class MainThreadInbox {
public:
    // Any thread.
    void Post(std::function<void()> fn) {
        if (fn) _queue.Enqueue(std::move(fn));
    }

    // Main thread: runs what had arrived when it began; what those calls post waits a frame.
    void Drain();

    // Subscribes handler to an SDK event through this inbox: the handler runs on the main thread.
    template <class... A, class H>
    static int Listen(const std::shared_ptr<MainThreadInbox>& inbox, engine::SdkEvent<A...>& event,
                      H handler) {
        return event.Add([inbox, handler](const A&... args) {
            inbox->Post([handler, args...] { handler(args...); });
        });
    }

private:
    engine::LockedQueue<std::function<void()>> _queue;
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
