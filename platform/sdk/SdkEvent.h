#pragma once
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

// A multicast SDK callback. Handlers are added and removed on the main thread; the SDK may raise
// it from its worker thread, so the list is guarded and handlers run outside the lock (a handler
// may add or remove handlers). A throwing handler is logged and the others still run.
template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    int Add(Handler handler) {
        std::lock_guard lock(_mutex);
        int id = _nextId++;
        _handlers.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(int id) {
        std::lock_guard lock(_mutex);
        std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _handlers.clear();
    }
    size_t Count() const {
        std::lock_guard lock(_mutex);
        return _handlers.size();
    }

    void Raise(const Args&... args) const {
        std::vector<Handler> snapshot;
        {
            std::lock_guard lock(_mutex);
            snapshot.reserve(_handlers.size());
            for (const auto& h : _handlers)
                snapshot.push_back(h.second);
        }
        for (auto& h : snapshot)
            Call(h, args...);
    }
    // Raises to one handler only (a late subscriber getting what the others already had).
    bool RaiseTo(int id, const Args&... args) const {
        Handler handler;
        {
            std::lock_guard lock(_mutex);
            for (const auto& h : _handlers)
                if (h.first == id) handler = h.second;
        }
        if (!handler) return false;
        Call(handler, args...);
        return true;
    }

private:
    static void Call(const Handler& h, const Args&... args) {
        if (!h) return;
        try {
            h(args...);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("an SDK event handler threw: ") + e.what());
        } catch (...) {
            Debug::LogError("an SDK event handler threw");
        }
    }

    mutable std::mutex _mutex;
    std::vector<std::pair<int, Handler>> _handlers;
    int _nextId = 1;
};

}  // namespace engine
