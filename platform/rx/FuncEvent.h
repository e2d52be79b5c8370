#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/rx/Event.h"

namespace engine {

// An event whose handlers return a value: every handler runs and the last one's result wins
// (R{} with no handler), as with a function-typed delegate.
template <class R, class... Args>
class FuncEvent {
public:
    using Fn = std::function<R(Args...)>;
    template <class T>
    void Add(T* obj, R (T::*m)(Args...)) {
        Insert(HandlerKey::Member(obj, m), [obj, m](Args... a) { return (obj->*m)(a...); });
    }
    template <class T>
    void Remove(T* obj, R (T::*m)(Args...)) {
        Erase(HandlerKey::Member(obj, m));
    }
    int Add(Fn fn) {
        HandlerKey k;
        k.id = ++nextId_;
        Insert(k, std::move(fn));
        return k.id;
    }
    void Remove(int id) {
        HandlerKey k;
        k.id = id;
        Erase(k);
    }
    bool Empty() const { return !list_ || list_->empty(); }
    R Invoke(Args... args) const {
        std::shared_ptr<const List> list = list_;
        R result{};
        if (!list) return result;
        for (auto& h : *list)
            result = h.fn(args...);
        return result;
    }
    R operator()(Args... args) const { return Invoke(args...); }

private:
    struct Handler {
        HandlerKey key;
        Fn fn;
    };
    using List = std::vector<Handler>;
    void Insert(HandlerKey k, Fn fn) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back(Handler{k, std::move(fn)});
        list_ = std::move(next);
    }
    void Erase(const HandlerKey& k) {
        if (!list_) return;
        for (size_t i = list_->size(); i-- > 0;)
            if ((*list_)[i].key == k) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
    }
    std::shared_ptr<const List> list_;
    int nextId_ = 0;
};

}  // namespace engine
