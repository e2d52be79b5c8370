#include "framework/ads/MainThreadInbox.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

void MainThreadInbox::Drain() {
    size_t count = _queue.Count();
    std::function<void()> fn;
    while (count-- > 0 && _queue.TryDequeue(fn)) {
        try {
            fn();
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("an ad SDK callback threw: ") + e.what());
        }
    }
}

}  // namespace Brastel::Scripts::Business::Context::AdsClient
