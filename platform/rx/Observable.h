/*
 * Implements streams that do nothing until subscribed: an Observable holds just a subscribe
 * function, and Subscribe calls it. Each operator captures a copy of its source and, once
 * subscribed, subscribes to that source with a wrapping observer, so values pass through the chain
 * synchronously and disposing the returned handle reaches back upstream. Operators that need
 * memory create it per subscription, so two subscribers of one stream do not share counters or
 * previous values.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/rx/Disposable.h"
#include "platform/rx/Observer.h"
#include "platform/rx/Pair.h"
#include "platform/rx/Unit.h"

namespace engine {

template <class T>
class Observable;

// Has no Inner for other types, which rules out Switch on streams whose values are not streams
// themselves.
template <class T>
struct IsObservable : std::false_type {};
template <class T>
struct IsObservable<Observable<T>> : std::true_type {
    using Inner = T;
};

// A subscribe-only stream. Cheap to copy; operators build new streams over this one and
// allocate only when subscribed, never per value.
template <class T>
class Observable {
public:
    using SubscribeFn = std::function<Disposable(Observer<T>)>;
    Observable() = default;
    explicit Observable(SubscribeFn fn) : fn_(std::make_shared<SubscribeFn>(std::move(fn))) {}
    // A stream made from a subscribe action; the action's disposable ends it.
    static Observable Create(SubscribeFn fn) { return Observable(std::move(fn)); }
    // Value and end both arrive inside Subscribe, so the returned handle already counts as
    // disposed.
    static Observable Return(T v) {
        return Observable([v](Observer<T> o) {
            o.OnNext(v);
            o.OnCompleted();
            return Disposable::Empty();
        });
    }
    static Observable Empty() {
        return Observable([](Observer<T> o) {
            o.OnCompleted();
            return Disposable::Empty();
        });
    }
    static Observable Never() {
        return Observable([](Observer<T>) { return Disposable::Empty(); });
    }

    // A default-constructed stream calls neither callback and returns an empty handle.
    Disposable Subscribe(Observer<T> o) const { return fn_ ? (*fn_)(std::move(o)) : Disposable(); }
    Disposable Subscribe(std::function<void(const T&)> onNext,
                         std::function<void()> onCompleted = nullptr) const {
        return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)});
    }
    explicit operator bool() const { return fn_ != nullptr; }

    // U is decayed, so an f that returns a reference still gives a stream of values.
    template <class F, class U = std::decay_t<std::invoke_result_t<F, const T&>>>
    Observable<U> Select(F f) const {
        auto src = *this;
        return Observable<U>([src, f](Observer<U> o) {
            return src.Subscribe([o, f](const T& v) { o.OnNext(f(v)); }, o.onCompleted);
        });
    }

    Observable Where(std::function<bool(const T&)> pred) const {
        auto src = *this;
        return Observable([src, pred](Observer<T> o) {
            return src.Subscribe(
                [o, pred](const T& v) {
                    if (pred(v)) o.OnNext(v);
                },
                o.onCompleted);
        });
    }

    // The first n values, then the end; the source subscription ends with them.
    Observable Take(int n) const {
        auto src = *this;
        return Observable([src, n](Observer<T> o) {
            if (n <= 0) {
                o.OnCompleted();
                return Disposable::Empty();
            }
            struct State {
                int left;
                bool done = false;
                Disposable upstream;
            };
            auto st = std::make_shared<State>();
            st->left = n;
            Disposable up = src.Subscribe(
                [st, o](const T& v) {
                    if (st->done) return;
                    // With Take(2), the first value leaves left at 1 and just passes; the second
                    // leaves 0, passes and ends the stream.
                    if (--st->left <= 0) {
                        // Set before the value goes out, so a further value set off by the
                        // observer itself is dropped.
                        st->done = true;
                        o.OnNext(v);
                        o.OnCompleted();
                        st->upstream.Dispose();
                        return;
                    }
                    o.OnNext(v);
                },
                [st, o] {
                    if (st->done) return;
                    st->done = true;
                    o.OnCompleted();
                });
            st->upstream = up;
            // With First over a ReactiveProperty, the current value arrives before upstream is
            // assigned, so the Dispose in the callback had no real handle to end.
            if (st->done) up.Dispose();  // ended inside Subscribe
            return Disposable::Create([st] {
                // Blocks later values and the end, even if the source is still delivering.
                st->done = true;
                st->upstream.Dispose();
            });
        });
    }
    Observable First() const { return Take(1); }

    Observable Skip(int n) const {
        auto src = *this;
        return Observable([src, n](Observer<T> o) {
            // One counter per subscription; an n of 0 or less lets every value through.
            auto left = std::make_shared<int>(n);
            return src.Subscribe(
                [o, left](const T& v) {
                    if (*left > 0) {
                        --*left;
                        return;
                    }
                    o.OnNext(v);
                },
                o.onCompleted);
        });
    }

    // Values paired with the one before; the first value only primes it.
    Observable<Pair<T>> Pairwise() const {
        auto src = *this;
        return Observable<Pair<T>>([src](Observer<Pair<T>> o) {
            // Empty until the first value: 1, 2, 3 gives (1, 2) and (2, 3), and a single value
            // gives nothing.
            auto prev = std::make_shared<std::optional<T>>();
            return src.Subscribe(
                [o, prev](const T& v) {
                    if (*prev) o.OnNext(Pair<T>{**prev, v});
                    *prev = v;
                },
                o.onCompleted);
        });
    }

    Observable StartWith(T first) const {
        auto src = *this;
        return Observable([src, first](Observer<T> o) {
            // Sent before the source is subscribed, so it precedes values the source emits inside
            // Subscribe.
            o.OnNext(first);
            return src.Subscribe(o);
        });
    }

    Observable DistinctUntilChanged() const {
        auto src = *this;
        return Observable([src](Observer<T> o) {
            auto last = std::make_shared<std::optional<T>>();
            return src.Subscribe(
                [o, last](const T& v) {
                    // Compares with the last value passed on, not with all earlier ones: 1, 1, 2,
                    // 1 gives 1, 2, 1.
                    if (*last && **last == v) return;
                    *last = v;
                    o.OnNext(v);
                },
                o.onCompleted);
        });
    }

    // For a stream of streams: follows the latest inner stream, ending the one before.
    template <class S = T, class U = typename IsObservable<S>::Inner>
    Observable<U> Switch() const {
        auto src = *this;
        return Observable<U>([src](Observer<U> o) {
            struct State {
                Disposable inner;
                // Number of the current inner stream. Inner callbacks carry the number they were
                // made with and do nothing once it has moved on.
                uint64_t generation = 0;
                bool outerDone = false;
                bool innerLive = false;
            };
            auto st = std::make_shared<State>();
            Disposable outer = src.Subscribe(
                [st, o](const Observable<U>& next) {
                    st->inner.Dispose();
                    uint64_t gen = ++st->generation;
                    // Set before subscribing, because an inner stream may end inside Subscribe and
                    // clear it again.
                    st->innerLive = true;
                    Disposable d = next.Subscribe(
                        [st, o, gen](const U& v) {
                            if (st->generation == gen) o.OnNext(v);
                        },
                        [st, o, gen] {
                            if (st->generation != gen) return;
                            st->innerLive = false;
                            // The result ends when both the outer stream and the latest inner one
                            // have ended, in either order; the outer callback below covers the
                            // case where the inner ended first or none ever came.
                            if (st->outerDone) o.OnCompleted();
                        });
                    // The inner stream may have set off another switch inside Subscribe; storing d
                    // then would overwrite the newer stream's handle.
                    if (st->generation == gen) st->inner = d;
                },
                [st, o] {
                    st->outerDone = true;
                    if (!st->innerLive) o.OnCompleted();
                });
            return Disposable::Create([st, outer]() mutable {
                // Makes the current inner callbacks stale before the handles are disposed.
                ++st->generation;
                outer.Dispose();
                st->inner.Dispose();
            });
        });
    }

    Observable<Unit> AsUnitObservable() const {
        return Select([](const T&) { return Unit{}; });
    }

private:
    // Copies of a stream share one function, so copying costs a reference count; null means
    // default-constructed.
    std::shared_ptr<const SubscribeFn> fn_;
};

}  // namespace engine
