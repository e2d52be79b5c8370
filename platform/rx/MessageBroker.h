#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/rx/Subject.h"

namespace engine {

// The global message bus: Publish<T> delivers synchronously, inside the call, to the receivers
// of T in subscription order. Per engine, so each test starts with no receivers.
class MessageBroker : public EngineService {
public:
    static MessageBroker& Default() { return Engine::Get().Service<MessageBroker>(); }

    template <class T>
    void Publish(const T& message) {
        if (Subject<T>* s = Find<T>()) s->OnNext(message);
    }
    template <class T>
    Observable<T> Receive() {
        return Channel<T>().AsObservable();
    }

private:
    struct ChannelBase {
        virtual ~ChannelBase() = default;
    };
    template <class T>
    struct TypedChannel : ChannelBase {
        Subject<T> subject;
    };
    static size_t NextIndex();
    template <class T>
    static size_t IndexOf() {
        static const size_t idx = NextIndex();  // a slot per message type: no lookup by name
        return idx;
    }
    template <class T>
    Subject<T>* Find() {
        size_t i = IndexOf<T>();
        return i < channels_.size() && channels_[i]
                   ? &static_cast<TypedChannel<T>*>(channels_[i].get())->subject
                   : nullptr;
    }
    template <class T>
    Subject<T>& Channel() {
        size_t i = IndexOf<T>();
        if (channels_.size() <= i) channels_.resize(i + 1);
        if (!channels_[i]) channels_[i] = std::make_unique<TypedChannel<T>>();
        return static_cast<TypedChannel<T>*>(channels_[i].get())->subject;
    }
    std::vector<std::unique_ptr<ChannelBase>> channels_;
};

}  // namespace engine
