#include "platform/async/LifetimeTrigger.h"

#include "platform/async/AsyncTypes.h"
#include "platform/async/RoutineRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

LifetimeTrigger::~LifetimeTrigger() {
    // Also covers objects that never woke (detached trees) and so get no OnDestroy.
    if (_destroySource) _destroySource->Cancel();
}

void LifetimeTrigger::OnDisable() {
    if (!Engine::Exists()) return;
    if (auto* runner = Engine::Get().FindService<RoutineRunner>()) runner->StopAllOn(gameObject());
}

void LifetimeTrigger::OnDestroy() {
    _destroyed = true;
    if (_destroySource) _destroySource->Cancel();
}

CancellationTokenSource* LifetimeTrigger::Source() {
    if (!_destroySource) {
        _destroySource = std::make_unique<CancellationTokenSource>();
        if (_destroyed) _destroySource->Cancel();
    }
    return _destroySource.get();
}

CancellationToken LifetimeTrigger::DestroyToken() {
    return Source()->Token();
}

LifetimeTrigger* LifetimeTrigger::For(GameObject* go) {
    if (!go) return nullptr;
    if (auto* t = go->GetComponent<LifetimeTrigger>()) return t;
    RegisterAsyncTypes();  // so copies of the object can copy the helper too
    return go->AddComponent<LifetimeTrigger>();
}

CancellationToken GetCancellationTokenOnDestroy(const Component* c) {
    if (!c || !c->gameObject() || c->IsDestroying() || c->gameObject()->IsDestroying())
        return CancellationToken::Cancelled();
    return LifetimeTrigger::For(c->gameObject())->DestroyToken();
}

}  // namespace engine
