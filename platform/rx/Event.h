#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identity of a handler, so the same handler can be removed again.
struct HandlerKey {
    const void* object = nullptr;
    std::array<unsigned char, 16> fn{};
    int id = 0;  // for lambdas added without identity
    bool operator==(const HandlerKey&) const = default;

    template <class T, class M>
    static HandlerKey Member(const T* obj, M member) {
        static_assert(sizeof(M) <= 16);
        HandlerKey k;
        k.object = obj;
        std::memcpy(k.fn.data(), &member, sizeof(M));
        return k;
    }
    template <class F>
    static HandlerKey Function(F* f) {
        HandlerKey k;
        auto p = reinterpret_cast<void (*)()>(f);
        std::memcpy(k.fn.data(), &p, sizeof(p));
        return k;
    }
};

// The handlers of an event, kept as an immutable list that is replaced on every change, so a raise
// walks the list of its own moment while handlers come and go. Raising allocates nothing.
template <class Fn>
class HandlerList {
public:
    // A lambda has no identity of its own: keep the id to remove it.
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
    void Clear() { list_.reset(); }
    bool Empty() const { return !list_ || list_->empty(); }
    size_t Count() const { return list_ ? list_->size() : 0; }

protected:
    struct Handler {
        HandlerKey key;
        Fn fn;
    };
    using List = std::vector<Handler>;
    std::shared_ptr<const List> Snapshot() const { return list_; }
    void Insert(HandlerKey k, Fn fn) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back(Handler{k, std::move(fn)});
        list_ = std::move(next);
    }
    // Removes the last one added with that identity, as a delegate does.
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

private:
    std::shared_ptr<const List> list_;
    int nextId_ = 0;
};

// A plain multicast event. Raising uses the handler list of that moment, as a delegate does:
// adding or removing during a raise takes effect from the next raise. Raising with no handler
// does nothing.
template <class... Args>
class Event : public HandlerList<std::function<void(Args...)>> {
    using Base = HandlerList<std::function<void(Args...)>>;

public:
    using Fn = std::function<void(Args...)>;
    using Base::Add;
    using Base::Remove;

    template <class T>
    void Add(T* obj, void (T::*m)(Args...)) {
        this->Insert(HandlerKey::Member(obj, m), [obj, m](Args... a) { (obj->*m)(a...); });
    }
    template <class T>
    void Remove(T* obj, void (T::*m)(Args...)) {
        this->Erase(HandlerKey::Member(obj, m));
    }
    void Add(void (*f)(Args...)) { this->Insert(HandlerKey::Function(f), f); }
    void Remove(void (*f)(Args...)) { this->Erase(HandlerKey::Function(f)); }

    void Invoke(Args... args) const {
        auto list = this->Snapshot();  // the list of this moment
        if (!list) return;
        for (auto& h : *list)
            h.fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
};

}  // namespace engine
