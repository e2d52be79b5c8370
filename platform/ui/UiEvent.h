#pragma once
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

// A small multicast listener list for widget events (clicks, value changes). Listeners may add
// or remove listeners while it is invoked: removals take effect at once, additions from
// the next invoke. A throwing listener is logged and the others still run.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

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

}  // namespace engine
