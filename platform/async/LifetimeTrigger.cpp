/*
 * Hands out tokens tied to the life of a component or its object. Destroy tokens come from a
 * source held by a helper component on the object itself, while disable tokens come from an engine
 * service that lists one source per component. Asking again returns a token of the same source
 * until that source has fired.
 */
#include "platform/async/LifetimeTrigger.h"

#include <vector>

#include "platform/async/AsyncTypes.h"
#include "platform/async/RoutineRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {

// The live disable tokens of one engine, by component. Few at a time, so a list.
struct DisableTokens : EngineService {
    struct Entry {
        Ref<Component> component;
        CancellationTokenSource source;
    };
    std::vector<Entry> entries;
    ~DisableTokens() override {
        // Waits still open when the service goes away are fired here, from a local list that no
        // callback can reach.
        auto list = std::move(entries);
        for (auto& e : list)
            e.source.Cancel();
    }
};

void CancelOnDisable(Component* c) {
    if (!Engine::Exists()) return;
    auto* tokens = Engine::Get().FindService<DisableTokens>();
    if (!tokens) return;
    auto& list = tokens->entries;
    for (size_t i = 0; i < list.size(); ++i) {
        // GetCancellationTokenOnDisable searches before it adds, so a component has at most one
        // entry and the first match ends the loop.
        if (list[i].component.get() != c) continue;
        // Out of the list first: a callback may ask for a token again.
        CancellationTokenSource source = list[i].source;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        source.Cancel();
        return;
    }
}

}  // namespace

LifetimeTrigger::~LifetimeTrigger() {
    // Also covers objects that never woke (detached trees) and so get no OnDestroy.
    if (_destroySource) _destroySource->Cancel();
}

void LifetimeTrigger::OnDisable() {
    if (!Engine::Exists()) return;
    // FindService is enough here: without a runner there are no routines to stop.
    if (auto* runner = Engine::Get().FindService<RoutineRunner>()) runner->StopAllOn(gameObject());
}

void LifetimeTrigger::OnDestroy() {
    // Remembered even when no source exists yet, for a token that is asked for later. The
    // destructor cancels again, which does nothing the second time.
    _destroyed = true;
    if (_destroySource) _destroySource->Cancel();
}

CancellationTokenSource* LifetimeTrigger::Source() {
    if (!_destroySource) {
        _destroySource = std::make_unique<CancellationTokenSource>();
        // Without this, a token first taken after OnDestroy would stay open until the destructor
        // ran.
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
    // Checked before For, which would otherwise add a helper to an object that is being destroyed.
    if (!c || !c->gameObject() || c->IsDestroying() || c->gameObject()->IsDestroying())
        return CancellationToken::Cancelled();
    return LifetimeTrigger::For(c->gameObject())->DestroyToken();
}

CancellationToken GetCancellationTokenOnDisable(const Component* c) {
    if (!c || !c->isActiveAndEnabled() || c->IsDestroying() || c->gameObject()->IsDestroying() ||
        !Engine::Exists())
        return CancellationToken::Cancelled();
    // Must be in place before the token is given out, or disabling the component would not reach
    // CancelOnDisable.
    GameObject::componentDisabled = &CancelOnDisable;
    auto& list = Engine::Get().Service<DisableTokens>().entries;
    for (auto& e : list)
        if (e.component.get() == c) return e.source.Token();
    list.push_back({Ref<Component>(const_cast<Component*>(c)), CancellationTokenSource()});
    return list.back().source.Token();
}

}  // namespace engine
