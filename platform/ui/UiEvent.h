#pragma once
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/PersistentCall.h"

namespace engine {

// A small multicast listener list for widget events (clicks, value changes). Listeners may add
// or remove listeners while it is invoked: removals take effect at once, additions from
// the next invoke. A throwing listener is logged and the others still run.
// As an editor field it is a list of persistent calls (see PersistentCall); those run first, in
// their order, then the listeners added by code.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // The kind of value the event hands to a wired call that takes it.
    static constexpr MethodArgKind EventValueKind() {
        if constexpr (sizeof...(Args) != 1) {
            return MethodArgKind::None;
        } else {
            return KindOf<std::remove_cvref_t<Args>...>();
        }
    }

    const std::vector<PersistentCall>& persistentCalls() const { return _persistent; }
    std::vector<PersistentCall>& persistentCalls() { return _persistent; }

    int AddListener(Listener fn) {
        if (!fn) return 0;
        int id = _nextId++;
        // While invoking, the list must not reallocate under the running listener.
        (_depth > 0 ? _pending : _listeners).push_back({id, std::move(fn), true});
        return id;
    }
    void RemoveListener(int id) {
        for (auto& l : _listeners)
            if (l.id == id) l.alive = false;
        for (auto& l : _pending)
            if (l.id == id) l.alive = false;
        _holes = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : _listeners)
            l.alive = false;
        for (auto& l : _pending)
            l.alive = false;
        _holes = true;
        Compact();
    }
    int GetListenerCount() const {
        int n = 0;
        for (auto& l : _listeners)
            n += l.alive ? 1 : 0;
        for (auto& l : _pending)
            n += l.alive ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        if (!_persistent.empty()) {
            MethodArg value;
            if constexpr (EventValueKind() != MethodArgKind::None) SetValue(value, args...);
            for (const PersistentCall& call : _persistent)
                call.Invoke(&value);
        }
        ++_depth;
        for (size_t i = 0; i < _listeners.size(); ++i) {
            // Removed listeners stay in place until the outermost invoke ends, so a listener
            // that removes itself never destroys the function it is running in.
            if (!_listeners[i].alive) continue;
            try {
                _listeners[i].fn(args...);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("UI event listener threw: ") + e.what());
            }
        }
        --_depth;
        Compact();
    }

private:
    template <class A>
    static constexpr MethodArgKind KindOf() {
        if constexpr (std::is_same_v<A, bool>) return MethodArgKind::Bool;
        if constexpr (std::is_same_v<A, int>) return MethodArgKind::Int;
        if constexpr (std::is_same_v<A, float>) return MethodArgKind::Float;
        if constexpr (std::is_same_v<A, std::string>) return MethodArgKind::String;
        return MethodArgKind::None;
    }
    template <class A>
    static void SetValue(MethodArg& v, const A& a) {
        v.kind = EventValueKind();
        if constexpr (std::is_same_v<A, bool>)
            v.b = a;
        else if constexpr (std::is_same_v<A, int>)
            v.i = a;
        else if constexpr (std::is_same_v<A, float>)
            v.f = a;
        else
            v.s = a;
    }
    std::vector<PersistentCall> _persistent;
    struct Entry {
        int id;
        Listener fn;
        bool alive;
    };
    void Compact() {
        if (_depth > 0) return;
        if (_holes) std::erase_if(_listeners, [](const Entry& e) { return !e.alive; });
        _holes = false;
        if (_pending.empty()) return;
        for (auto& e : _pending)
            if (e.alive) _listeners.push_back(std::move(e));
        _pending.clear();
    }
    std::vector<Entry> _listeners;
    std::vector<Entry> _pending;  // added during an invoke
    int _nextId = 1;
    int _depth = 0;
    bool _holes = false;
};

// Editor field form: a list of persistent calls. Copies (Instantiate) take the calls, with
// targets in the copied tree moved to the copies, but not the listeners added by code.
template <class... Args>
struct FieldTraits<UiEvent<Args...>> {
    static void Read(const Json& v, UiEvent<Args...>& out, ReadContext& ctx) {
        ReadPersistentCalls(v, out.persistentCalls(), ctx, UiEvent<Args...>::EventValueKind());
    }
    static void Copy(const UiEvent<Args...>& s, UiEvent<Args...>& d, const CloneMap& m) {
        CopyPersistentCalls(s.persistentCalls(), d.persistentCalls(), m);
    }
};

}  // namespace engine
