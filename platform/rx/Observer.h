#pragma once
#include <functional>

namespace engine {

// Receives a stream's values and its end. Streams here never fail, so there is no error path.
template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;
    void OnNext(const T& v) const {
        if (onNext) onNext(v);
    }
    void OnCompleted() const {
        if (onCompleted) onCompleted();
    }
};

}  // namespace engine
