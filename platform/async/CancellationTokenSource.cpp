#include "platform/async/CancellationTokenSource.h"

namespace engine {

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    const CancellationToken& a, const CancellationToken& b) {
    CancellationTokenSource linked;
    // Weak, so a long-lived parent does not keep every linked child alive.
    std::weak_ptr<CancellationToken::State> weak = linked.state_;
    auto fire = [weak] {
        if (auto s = weak.lock()) s->Cancel();
    };
    a.Register(fire);
    b.Register(fire);
    return linked;
}

}  // namespace engine
