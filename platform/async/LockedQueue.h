#pragma once
#include <deque>
#include <mutex>
#include <utility>

namespace engine {

// First-in first-out queue that any thread adds to and the main thread drains. One of the two
// places in the platform that takes a lock (with MainThreadDispatcher).
template <class T>
class LockedQueue {
public:
    void Enqueue(T v) {
        std::lock_guard lock(mu_);
        items_.push_back(std::move(v));
    }
    bool TryDequeue(T& out) {
        std::lock_guard lock(mu_);
        if (items_.empty()) return false;
        out = std::move(items_.front());
        items_.pop_front();
        return true;
    }
    size_t Count() const {
        std::lock_guard lock(mu_);
        return items_.size();
    }
    void Clear() {
        std::lock_guard lock(mu_);
        items_.clear();
    }

private:
    mutable std::mutex mu_;
    std::deque<T> items_;
};

}  // namespace engine
