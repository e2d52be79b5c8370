#pragma once
#include "platform/async/CancellationToken.h"
#include "platform/async/CancellationTokenSource.h"
#include "platform/core/Component.h"

namespace engine {

// Hidden helper put on an object by the async and reactive code: its destroy token fires when
// the object is destroyed, and deactivating the object stops the object's engine routines.
class LifetimeTrigger : public Component {
public:
    ~LifetimeTrigger() override;
    bool IsBehaviour() const override { return false; }
    void OnDisable() override;
    void OnDestroy() override;

    CancellationToken DestroyToken();
    // The object's trigger, added on first use.
    static LifetimeTrigger* For(GameObject* go);

private:
    CancellationTokenSource* Source();
    std::unique_ptr<CancellationTokenSource> _destroySource;
    bool _destroyed = false;
};

// Fires when the component's object is destroyed (at once for none or a destroyed one).
CancellationToken GetCancellationTokenOnDestroy(const Component* c);

// Fires when the component stops being active and enabled: its object (or a parent) is
// deactivated, or the component is disabled or destroyed. Tokens taken within one enabled span
// share one source; after re-enabling, a fresh one. Already fired for a component that is not
// active and enabled.
CancellationToken GetCancellationTokenOnDisable(const Component* c);

}  // namespace engine
