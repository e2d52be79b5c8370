/*
 * Holds started routines and delayed calls in two lists and advances both from one engine hook.
 * Step resumes a coroutine up to its next yield, Arm notes when that wait began, and Due tests it
 * on later passes. Resumed code may start or stop routines, so stopping only marks an entry, and
 * Compact frees and erases entries once depth_ is back to 0. Until then the lists can grow but not
 * shrink, which keeps the indexes used by Run and Step valid.
 */
#include "platform/async/RoutineRunner.h"

#include <algorithm>
#include <exception>

#include "platform/async/LifetimeTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

namespace {
constexpr double EPSILON = 1e-5;  // float steps of the clock: 60 × 1/60 s must reach 1 s
}

// Once this returns, the coroutine goes to its final suspend point, so Step sees it as done and
// the error ends only that routine.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("an engine routine threw: ") + e.what());
    } catch (...) {
        Debug::LogError("an engine routine threw an unknown exception");
    }
}

RoutineRunner::RoutineRunner() {
    entries_.reserve(32);
    calls_.reserve(16);
    hook_ = Engine::Get().AddHook(
        Phase::AfterUpdate, [this] { Run(); }, 1);
}

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
    if (Engine::Exists()) Engine::Get().RemoveHook(hook_);
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine r) {
    // An empty Routine gives a handle with id 0, which Stop and IsRunning accept and ignore.
    if (!r) return {};
    if (owner) {
        GameObject* go = owner->gameObject();
        if (!go || owner->IsDestroying() || go->IsDestroying() || !go->activeInHierarchy()) {
            Debug::LogWarning("a routine cannot start on '" + (go ? go->name() : std::string("?")) +
                              "': the object is inactive");
            return {};
        }
        LifetimeTrigger::For(go);  // its OnDisable stops the object's routines
    }
    Entry e;
    e.handle = r.Release();
    e.owner = Ref<Component>(owner);
    // An owner that has died and no owner at all both read as null, so this flag tells them apart:
    // the first stops the routine, the second lets it run on.
    e.owned = owner != nullptr;
    e.id = nextId_++;
    RoutineHandle h{e.id};
    entries_.push_back(std::move(e));
    // The first step runs before Start returns, so the handle may already name a routine that has
    // ended.
    Step(entries_.size() - 1);
    // When called from inside another step, compacting would shift the entries that the outer Step
    // still indexes.
    if (depth_ == 0) Compact();
    return h;
}

// There is no owner, so no object's deactivation stops this routine. If queued during Run, it lies
// past the count taken there and waits for the following pass.
RoutineHandle RoutineRunner::StartNextFrame(Routine r) {
    if (!r) return {};
    Entry e;
    e.handle = r.Release();
    e.queued = true;
    e.id = nextId_++;
    entries_.push_back(std::move(e));
    return RoutineHandle{entries_.back().id};
}

bool RoutineRunner::Step(size_t index) {
    Routine::Handle h = entries_[index].handle;
    // A counter rather than a flag, because a step can start a routine whose own first step nests
    // inside it.
    ++depth_;
    h.resume();
    --depth_;
    Entry& e = entries_[index];  // the step may have started routines and moved the list
    if (h.done()) {
        e.stopped = true;
        return false;
    }
    Arm(e);
    return !e.stopped;
}

// Called right after a step, so a wait counts from the moment of the yield. For example, a 0.5 s
// wait yielded at time 10.0 gets the deadline 10.5.
void RoutineRunner::Arm(Entry& e) {
    Engine& en = Engine::Get();
    const RoutineWait& w = e.handle.promise().wait;
    e.frame = en.frameCount();
    if (w.kind == RoutineWait::Kind::Seconds) e.deadline = en.timeAsDouble() + w.amount;
    if (w.kind == RoutineWait::Kind::Realtime) e.deadline = en.realtimeAsDouble() + w.amount;
}

// Timed waits also need a later frame, so a wait of 0 s yielded in frame 100 resumes in frame 101
// at the earliest. A deadline of 10.5 is met from 10.49999 on, because of EPSILON.
bool RoutineRunner::Due(Entry& e, double time, double real, int64_t frame) const {
    RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::Frame:
            return frame > e.frame;
        case RoutineWait::Kind::Seconds:
            return frame > e.frame && time + EPSILON >= e.deadline;
        case RoutineWait::Kind::Realtime:
            return frame > e.frame && real + EPSILON >= e.deadline;
        case RoutineWait::Kind::Until:
            if (!w.predicate) return true;
            try {
                return w.predicate();
            } catch (const std::exception& ex) {
                Debug::LogError(std::string("a routine's wait condition threw: ") + ex.what());
                // A condition that throws ends its routine; otherwise it would be asked, and would
                // log, again on each pass.
                e.stopped = true;
                return false;
            }
        case RoutineWait::Kind::Routine:
            // Depends on list order: a routine placed after the one it waits for can resume in the
            // very pass that ends it, while one placed before it resumes a pass later.
            return !IsRunning(RoutineHandle{w.routine});
    }
    return true;
}

void RoutineRunner::Run() {
    Engine& en = Engine::Get();
    // Read once, so that everything in this pass is measured against the same clock.
    const double time = en.timeAsDouble();
    const double real = en.realtimeAsDouble();
    const int64_t frame = en.frameCount();
    ++depth_;

    // Calls added by the methods run below lie past this count and wait for a later pass.
    const size_t nc = calls_.size();
    for (size_t i = 0; i < nc; ++i) {
        Call& c = calls_[i];
        if (c.cancelled || frame <= c.frame || time + EPSILON < c.at) continue;
        // Marked before it runs, so the method may schedule itself again and IsInvoking no longer
        // counts the current call.
        c.cancelled = true;
        Component* target = c.target.get();
        const std::function<void(Object*)>* method = c.method;
        if (!target) continue;
        try {
            (*method)(target);  // may add calls and move the list
        } catch (const std::exception& ex) {
            Debug::LogError("a delayed call on '" + target->gameObject()->name() +
                            "' threw: " + ex.what());
        }
    }

    // Counted after the delayed calls, so a routine queued by one of them takes its first step in
    // this same pass.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.stopped) continue;
        if (e.owned) {
            Component* o = e.owner.get();
            // Asks whether the object is active, not whether the owner component is enabled.
            if (!o || o->IsDestroying() || !o->gameObject()->activeInHierarchy()) {
                e.stopped = true;
                continue;
            }
        }
        // A queued routine has not yielded yet, so there is no wait to test.
        if (e.queued) {
            e.queued = false;
            Step(i);
            continue;
        }
        if (Due(e, time, real, frame)) Step(i);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineRunner::Compact() {
    // Cancelled calls leave the list here, as do those whose target is gone.
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.target; });
    bool any = false;
    for (auto& e : entries_)
        if (e.stopped && e.handle) {
            e.handle.destroy();  // may run destructors that stop more routines: only marks
            e.handle = {};
            any = true;
        }
    if (any) std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineRunner::Stop(RoutineHandle h) {
    if (!h) return;
    for (auto& e : entries_)
        if (e.id == h.id) e.stopped = true;
    // A routine may stop itself: it then runs on to its next yield, and its frame is freed only
    // after the step, since a running coroutine must not be destroyed.
    if (depth_ == 0) Compact();
}

void RoutineRunner::StopAll(const Component* owner) {
    if (!owner) return;
    // Entries whose owner no longer exists are marked as well, whichever owner was asked for.
    for (auto& e : entries_)
        if (e.owned && (e.owner.get() == owner || !e.owner)) e.stopped = true;
    if (depth_ == 0) Compact();
}

// Only marks the entries; a later Compact, such as the one at the end of Run, frees them.
void RoutineRunner::StopAllOn(const GameObject* go) {
    for (auto& e : entries_) {
        if (!e.owned) continue;
        Component* o = e.owner.get();
        if (!o || o->gameObject() == go) e.stopped = true;
    }
}

bool RoutineRunner::IsRunning(RoutineHandle h) const {
    if (!h) return false;
    for (auto& e : entries_)
        if (e.id == h.id) return e.handle && !e.stopped;
    return false;
}

size_t RoutineRunner::running() const {
    return static_cast<size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.stopped; }));
}

// The method is looked up now, so a wrong name is logged at the call and nothing is queued.
void RoutineRunner::Invoke(Component* c, const std::string& method, float delay) {
    if (!c || !c->gameObject()) {
        Debug::LogError("Invoke('" + method + "'): the component is none");
        return;
    }
    const TypeInfo* info = TypeRegistry::Get().OfObject(*c);
    const std::function<void(Object*)>* m = info ? info->FindMethod(method) : nullptr;
    if (!m) {
        Debug::LogError("Invoke: '" + c->gameObject()->name() + "' has no method '" + method + "'");
        return;
    }
    Engine& en = Engine::Get();
    // A negative delay counts as 0, and even then the call waits for a later frame. The method is
    // kept as a pointer, so the registered function must stay where it is until the call has run.
    calls_.push_back(Call{Ref<Component>(c), m, method, en.timeAsDouble() + std::max(0.f, delay),
                          en.frameCount(), false});
}

void RoutineRunner::CancelInvoke(const Component* c) {
    // Marking is enough even in the middle of a pass, because Run skips marked calls and Compact
    // erases them later.
    for (auto& call : calls_)
        if (call.target.get() == c) call.cancelled = true;
}

void RoutineRunner::CancelInvoke(const Component* c, const std::string& method) {
    for (auto& call : calls_)
        if (call.target.get() == c && call.name == method) call.cancelled = true;
}

bool RoutineRunner::IsInvoking(const Component* c, const std::string& method) const {
    for (auto& call : calls_)
        if (!call.cancelled && call.target.get() == c && call.name == method) return true;
    return false;
}

RoutineHandle StartRoutine(Component* owner, Routine r) {
    return RoutineRunner::Get().Start(owner, std::move(r));
}
void StopRoutine(RoutineHandle h) {
    // Without an engine there is nothing left to stop, so a late call does nothing.
    if (Engine::Exists()) RoutineRunner::Get().Stop(h);
}
void StopAllRoutines(const Component* owner) {
    if (Engine::Exists()) RoutineRunner::Get().StopAll(owner);
}
void Invoke(Component* c, const std::string& method, float delay) {
    RoutineRunner::Get().Invoke(c, method, delay);
}
void CancelInvoke(const Component* c) {
    RoutineRunner::Get().CancelInvoke(c);
}
void CancelInvoke(const Component* c, const std::string& method) {
    RoutineRunner::Get().CancelInvoke(c, method);
}
bool IsInvoking(const Component* c, const std::string& method) {
    return RoutineRunner::Get().IsInvoking(c, method);
}

}  // namespace engine
