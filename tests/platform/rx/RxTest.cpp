/*
 * Exercises reactive streams and event handler lists: subjects, properties, the message broker,
 * timers, per-frame streams and plain events. Many tests subscribe lambdas that write to a local
 * log, push some values and then compare the whole log, so the order of delivery is checked along
 * with the content. Tests that depend on time or on destruction advance the engine with Step(),
 * and their expected numbers work out at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rx/AsyncSubject.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Event.h"
#include "platform/rx/FuncEvent.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ObservableTriggerTrigger.h"
#include "platform/rx/Observables.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class RxTest : public EngineFixture {};
struct LifeMessage {
    int count;
};
}  // namespace

// On value 1, a disposes b before b's turn and adds late, which is not called for the value
// already under way; c logs and then disposes itself. Value 2 therefore reaches a and late alone,
// which gives a1, c1, a2, late2.
TEST_F(RxTest, SubjectDeliversInSubscriptionOrderAndSurvivesChangesDuringDelivery) {
    Subject<int> s;
    std::vector<std::string> log;
    Disposable second, late;
    s.Subscribe([&](const int& v) {
        log.push_back("a" + std::to_string(v));
        if (v == 1) {
            second.Dispose();  // not yet reached: gets nothing more
            late = s.Subscribe([&](const int& x) { log.push_back("late" + std::to_string(x)); });
        }
    });
    second = s.Subscribe([&](const int& v) { log.push_back("b" + std::to_string(v)); });
    // Declared before the subscription so that the lambda can capture it by reference and dispose
    // it from inside its own call.
    Disposable self;
    self = s.Subscribe([&](const int& v) {
        log.push_back("c" + std::to_string(v));
        self.Dispose();  // disposing itself while running
    });
    s.OnNext(1);
    s.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1", "a2", "late2"}));
}

TEST_F(RxTest, SubjectStreamOutlivingItsSubjectIsHarmless) {
    Observable<int> stream;
    Disposable d;
    {
        Subject<int> s;
        stream = s.AsObservable();
        d = stream.Subscribe([](const int&) {});
    }
    d.Dispose();
    // Once the subject is gone there is nothing to listen to, so Subscribe returns a handle that
    // is already disposed.
    EXPECT_TRUE(stream.Subscribe([](const int&) {}).IsDisposed());
}

// Subscribing delivers the current value at once, which is the leading 0 in values. Setting 0
// again and the second 5 change nothing and are not passed on. Pairwise needs two values before it
// emits, so its first pair is {0, 5}.
TEST_F(RxTest, ReactivePropertyNotifiesOnlyOnChangeAndPairsPreviousWithCurrent) {
    IntReactiveProperty coins(0);
    std::vector<int> values;
    std::vector<std::pair<int, int>> pairs;
    coins.Subscribe([&](const int& v) { values.push_back(v); });
    coins.Pairwise().Subscribe(
        [&](const Pair<int>& p) { pairs.emplace_back(p.Previous, p.Current); });
    coins.SetValue(0);
    coins.SetValue(5);
    coins.SetValue(5);
    coins.SetValue(3);
    EXPECT_EQ(values, (std::vector<int>{0, 5, 3}));
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{0, 5}, {5, 3}}));
}

TEST_F(RxTest, PublishDeliversInsideTheCallInOrderAndEndsWithTheReceiver) {
    GameObject* go = eng().CreateGameObject("hud");
    Component* owner = go->AddComponent<Component>();
    std::vector<std::string> log;
    MessageBroker::Default()
        .Receive<LifeMessage>()
        .Subscribe([&](const LifeMessage& m) { log.push_back("hud" + std::to_string(m.count)); })
        .AddTo(owner);
    // The returned handle is dropped here, yet level1 is still expected below: letting go of a
    // handle does not end the subscription.
    MessageBroker::Default().Receive<LifeMessage>().Subscribe(
        [&](const LifeMessage& m) { log.push_back("level" + std::to_string(m.count)); });
    MessageBroker::Default().Publish(LifeMessage{2});
    log.push_back("after");
    Destroy(go);
    // Destroy is deferred, so a frame has to pass before the owner is gone and its subscription
    // ends with it.
    Step(1);
    MessageBroker::Default().Publish(LifeMessage{1});
    MessageBroker::Default().Publish(3.5f);  // a type nobody receives
    EXPECT_EQ(log, (std::vector<std::string>{"hud2", "level2", "after", "level1"}));
}

TEST_F(RxTest, TimerWithPeriodLimitedToItsFirstValues) {
    std::vector<std::pair<int64_t, int64_t>> got;  // value, frame
    bool done = false;
    // The 0.5 s delay ends at frame 30 and each 0.25 s period adds 15 frames, so 0, 1 and 2 arrive
    // at frames 30, 45 and 60. Take(3) then completes the stream, and the other 60 frames add
    // nothing.
    Observables::Timer(0.5f, 0.25f)
        .Take(3)
        .Subscribe([&](const int64_t& v) { got.emplace_back(v, eng().frameCount()); },
                   [&] { done = true; });
    Step(120);
    EXPECT_EQ(got, (std::vector<std::pair<int64_t, int64_t>>{{0, 30}, {1, 45}, {2, 60}}));
    EXPECT_TRUE(done);
}

TEST_F(RxTest, ScaledTimerStandsStillAtTimeScaleZeroUnlessItIgnoresIt) {
    int scaled = 0, real = 0;
    Observables::Interval(0.1f).Subscribe([&](const int64_t&) { ++scaled; });
    // The second argument makes this interval ignore timeScale: 60 frames are one second of real
    // time, which holds ten periods of 0.1 s.
    Observables::Interval(0.1f, true).Subscribe([&](const int64_t&) { ++real; });
    eng().timeScale = 0.f;
    Step(60);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 10);
}

TEST_F(RxTest, SwitchEndsThePreviousInnerStreamThroughItsDisposeAction) {
    // The count-up label: each change starts an inner stream; a newer change ends the older one.
    IntReactiveProperty value(0);
    std::vector<std::string> log;
    auto inner = [&](int from, int to) {
        // from and to are captured by value because this lambda runs on subscription, after the
        // call to inner has returned.
        return Observable<int>::Create([&, from, to](Observer<int> o) {
            log.push_back("start " + std::to_string(from) + ">" + std::to_string(to));
            o.OnNext(from);
            return Disposable::Create([&, to] { log.push_back("end >" + std::to_string(to)); });
        });
    };
    // StartWith emits -1 first. The property's initial 0 makes no pair yet, so the first inner
    // stream starts at SetValue(10). SetValue(20) makes Switch dispose that stream before
    // subscribing to the next, hence "end >10" ahead of "start 10>20". Disposing the whole chain
    // ends the last inner stream.
    Disposable d = value.Pairwise()
                       .Select([&](const Pair<int>& p) { return inner(p.Previous, p.Current); })
                       .Switch()
                       .StartWith(-1)
                       .Subscribe([&](const int& v) { log.push_back(std::to_string(v)); });
    value.SetValue(10);
    value.SetValue(20);
    d.Dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"-1", "start 0>10", "0", "end >10", "start 10>20",
                                             "10", "end >20"}));
}

TEST_F(RxTest, OwnedPerFrameStreamRunsWhileActiveAndEndsOnDestroy) {
    GameObject* go = eng().CreateGameObject("helper");
    Component* owner = go->AddComponent<Component>();
    int frames = 0;
    bool ended = false;
    Observables::EveryUpdate(owner).Subscribe([&](const int64_t&) { ++frames; },
                                              [&] { ended = true; });
    Step(3);
    // The three frames spent inactive are not counted, so 3 before and 2 after give 5.
    go->SetActive(false);
    Step(3);
    go->SetActive(true);
    Step(2);
    EXPECT_EQ(frames, 5);
    Destroy(go);
    Step(3);
    EXPECT_EQ(frames, 6);  // the destroy is deferred to the end of the first frame
    EXPECT_TRUE(ended);
}

TEST_F(RxTest, CompositeDisposesMembersAndLaterAdditions) {
    Subject<int> s;
    int got = 0;
    CompositeDisposable group;
    s.Subscribe([&](const int&) { ++got; }).AddTo(group);
    s.OnNext(0);
    group.Dispose();
    // The group is already disposed, so a subscription added now ends on the spot and the second
    // OnNext leaves got at 1.
    s.Subscribe([&](const int&) { ++got; }).AddTo(group);
    s.OnNext(0);
    EXPECT_EQ(got, 1);
}

TEST_F(RxTest, TriggerStreamForwardsTheCallbackOfThePhysicsHook) {
    GameObject* go = eng().CreateGameObject("checkpoint");
    Component* c = go->AddComponent<Component>();
    std::vector<Collider*> seen;
    // The test does not add an ObservableTriggerTrigger itself; asking for the stream has to
    // attach one, or GetComponent below would find none.
    Observables::OnTriggerEnter(c).Subscribe(
        [&](Collider* const& other) { seen.push_back(other); });
    auto* fake = reinterpret_cast<Collider*>(0x10);
    go->GetComponent<ObservableTriggerTrigger>()->OnTriggerEnter(fake);  // as physics would call it
    EXPECT_EQ(seen, std::vector<Collider*>{fake});
}

// The two weights tell the subscribers apart: the early one adds 1 once despite the second
// OnCompleted, and the late one receives the stored true and adds 10.
TEST_F(RxTest, OneShotSubjectFiresOnceAndLateSubscribersGetTheValue) {
    AsyncSubject<bool> ready;
    int calls = 0;
    ready.Subscribe([&](const bool&) { ++calls; });
    ready.OnNext(true);
    ready.OnCompleted();
    ready.OnCompleted();
    ready.Subscribe([&](const bool& v) { calls += v ? 10 : 0; });
    EXPECT_EQ(calls, 11);
}

namespace {
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnGoal(int n) { log->push_back(name + std::to_string(n)); }
};
}  // namespace

// In the first raise b runs before the lambda removes it, so b1 is logged; in the second b is gone
// and the repeated Remove finds nothing. With the lambda removed as well, only a hears 3.
TEST_F(RxTest, EventRemovesByHandlerIdentityAndRaisesTheListOfThatMoment) {
    Event<int> goaled;
    goaled.Invoke(0);  // no handler: nothing
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    goaled.Add(&a, &Listener::OnGoal);
    goaled.Add(&b, &Listener::OnGoal);
    // A lambda has no object and method to be matched by, so it is removed through the id that Add
    // returns.
    int id = goaled.Add([&](int n) {
        log.push_back("lambda" + std::to_string(n));
        goaled.Remove(&b, &Listener::OnGoal);  // removal during the raise
    });
    goaled.Invoke(1);
    goaled.Invoke(2);
    goaled.Remove(id);
    goaled.Remove(&b, &Listener::OnGoal);  // already gone: nothing
    goaled.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "lambda1", "a2", "lambda2", "a3"}));
}

// With no handler the result is 0. With two, the first handler's 1 is dropped and the last one
// added decides: 7 for true, 8 for false.
TEST_F(RxTest, FunctionEventReturnsTheLastHandlersResult) {
    FuncEvent<int, bool> target;
    EXPECT_EQ(target.Invoke(true), 0);
    target.Add([](bool) { return 1; });
    target.Add([](bool self) { return self ? 7 : 8; });
    EXPECT_EQ(target.Invoke(true), 7);
    EXPECT_EQ(target.Invoke(false), 8);
}
