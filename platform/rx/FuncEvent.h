#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/rx/Event.h"

namespace engine {

// An event whose handlers return a value: every handler runs and the last one's result wins
// (R{} with no handler), as with a function-typed delegate.
template <class R, class... Args>
class FuncEvent : public HandlerList<std::function<R(Args...)>> {
    using Base = HandlerList<std::function<R(Args...)>>;

public:
    using Fn = std::function<R(Args...)>;
    using Base::Add;
    using Base::Remove;

    template <class T>
    void Add(T* obj, R (T::*m)(Args...)) {
        this->Insert(HandlerKey::Member(obj, m), [obj, m](Args... a) { return (obj->*m)(a...); });
    }
    template <class T>
    void Remove(T* obj, R (T::*m)(Args...)) {
        this->Erase(HandlerKey::Member(obj, m));
    }
    R Invoke(Args... args) const {
        auto list = this->Snapshot();
        R result{};
        if (!list) return result;
        for (auto& h : *list)
            result = h.fn(args...);
        return result;
    }
    R operator()(Args... args) const { return Invoke(args...); }
};

}  // namespace engine
