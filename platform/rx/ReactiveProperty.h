#pragma once
#include <memory>
#include <utility>

#include "platform/rx/Subject.h"

namespace engine {

// A value that notifies only when it changes. A subscriber first receives the current value.
template <class T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : value_(std::make_shared<T>(std::move(initial))) {}

    const T& Value() const { return *value_; }
    void SetValue(const T& v) {
        if (v == *value_) return;
        *value_ = v;
        changed_.OnNext(*value_);
    }
    // Notifies even when the value is the same.
    void SetValueAndForceNotify(const T& v) {
        *value_ = v;
        changed_.OnNext(*value_);
    }

    Disposable Subscribe(std::function<void(const T&)> onNext) const {
        return AsObservable().Subscribe(std::move(onNext));
    }
    Observable<T> AsObservable() const {
        // Shared, so a stream kept past the property still reads a valid value.
        std::shared_ptr<const T> value = value_;
        Observable<T> changes = changed_.AsObservable();
        return Observable<T>([value, changes](Observer<T> o) {
            o.OnNext(*value);
            return changes.Subscribe(std::move(o));
        });
    }
    // (previous, current) on every change.
    Observable<Pair<T>> Pairwise() const { return AsObservable().Pairwise(); }

private:
    std::shared_ptr<T> value_ = std::make_shared<T>();
    Subject<T> changed_;
};

using IntReactiveProperty = ReactiveProperty<int>;
using FloatReactiveProperty = ReactiveProperty<float>;
using BoolReactiveProperty = ReactiveProperty<bool>;

}  // namespace engine
