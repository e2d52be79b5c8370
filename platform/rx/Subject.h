#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Observer.h"

namespace engine {

// Delivers each value synchronously to the current subscribers in subscription order. Never
// completed. Subscribing during a delivery takes effect from the next value; unsubscribing takes
// effect at once, also for the rest of the current delivery. Delivery allocates nothing.
template <class T>
class Subject {
public:
    Subject() : state_(std::make_shared<State>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& v) const { state_->Deliver(v); }
    Disposable Subscribe(Observer<T> o) const { return Add(state_, std::move(o)); }
    Disposable Subscribe(std::function<void(const T&)> onNext) const {
        return Subscribe(Observer<T>{std::move(onNext), nullptr});
    }
    // The subscribe-only face, for exposing the stream.
    Observable<T> AsObservable() const {
        std::weak_ptr<State> weak = state_;
        return Observable<T>([weak](Observer<T> o) {
            auto s = weak.lock();
            return s ? Add(s, std::move(o)) : Disposable::Empty();
        });
    }
    bool HasObservers() const {
        for (auto& e : state_->entries)
            if (e->alive) return true;
        return false;
    }

private:
    struct Entry {
        Observer<T> observer;
        bool alive = true;
    };
    struct State {
        // unique_ptr: a subscriber that subscribes during delivery may grow the list while an
        // entry's function is running.
        std::vector<std::unique_ptr<Entry>> entries;
        int depth = 0;
        bool dirty = false;
        void Deliver(const T& v) {
            struct Guard {
                State* s;
                ~Guard() {
                    if (--s->depth == 0 && s->dirty) s->Compact();
                }
            };
            ++depth;
            Guard g{this};
            const size_t n = entries.size();
            for (size_t i = 0; i < n; ++i) {
                Entry* e = entries[i].get();
                if (e->alive) e->observer.OnNext(v);
            }
        }
        void Compact() {
            dirty = false;
            std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
        }
    };
    static Disposable Add(const std::shared_ptr<State>& s, Observer<T> o) {
        auto entry = std::make_unique<Entry>();
        entry->observer = std::move(o);
        Entry* raw = entry.get();
        s->entries.push_back(std::move(entry));
        std::weak_ptr<State> weak = s;
        return Disposable::Create([weak, raw] {
            auto st = weak.lock();
            if (!st) return;
            raw->alive = false;
            if (st->depth > 0) {
                st->dirty = true;  // its function may be running: free it after the delivery
                return;
            }
            std::erase_if(st->entries,
                          [raw](const std::unique_ptr<Entry>& e) { return e.get() == raw; });
        });
    }
    std::shared_ptr<State> state_;
};

}  // namespace engine
