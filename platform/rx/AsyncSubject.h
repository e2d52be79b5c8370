#pragma once
#include <optional>
#include <vector>

#include "platform/rx/Subject.h"

namespace engine {

// A one-shot signal: OnNext keeps the value, OnCompleted fires it once to every subscriber and
// ends; later subscribers get the value at once. Its stream must not outlive it.
template <class T>
class AsyncSubject {
public:
    void OnNext(const T& v) {
        if (!completed_) value_ = v;
    }
    void OnCompleted() {
        if (completed_) return;
        completed_ = true;
        auto observers = std::move(observers_);
        observers_.clear();
        for (auto& o : observers) {
            if (value_) o.OnNext(*value_);
            o.OnCompleted();
        }
    }
    bool IsCompleted() const { return completed_; }
    Disposable Subscribe(Observer<T> o) {
        if (completed_) {
            if (value_) o.OnNext(*value_);
            o.OnCompleted();
            return Disposable::Empty();
        }
        observers_.push_back(std::move(o));
        return Disposable::Empty();
    }
    Disposable Subscribe(std::function<void(const T&)> onNext) {
        return Subscribe(Observer<T>{std::move(onNext), nullptr});
    }
    Observable<T> AsObservable() {
        return Observable<T>([this](Observer<T> o) { return Subscribe(std::move(o)); });
    }

private:
    std::optional<T> value_;
    bool completed_ = false;
    std::vector<Observer<T>> observers_;
};

}  // namespace engine
