/*
 * Checks the user-log servers one by one: the parameter type they share, the mock that writes to
 * the log, the one that fans out to a list, and the Firebase one that queues calls until readiness
 * is known. The Firebase tests form the core: calls made early wait in a queue, InitComplete(true)
 * hands them over for replay on the next frame, and InitComplete(false) drops them. A threaded
 * test runs that switch while several workers log. The last tests cover type registration and the
 * shared server instance.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/userlog/FirebaseLogServer.h"
#include "framework/userlog/LogParameter.h"
#include "framework/userlog/MockLogServer.h"
#include "framework/userlog/MultiLogServer.h"
#include "framework/userlog/UserLogServer.h"
#include "framework/userlog/UserLogTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/AnalyticsService.h"
#include "support/EngineFixture.h"

using namespace Brastel::Scripts::Common::UserLogServer;
using engine::AnalyticsService;

namespace {

// Names of the events the analytics stand-in has written so far, in order.
std::vector<std::string> SentNames() {
    std::vector<std::string> names;
    for (const auto& line : AnalyticsService::Get().Sent())
        names.push_back(line["name"].get<std::string>());
    return names;
}

// A whole double prints without a fraction, so 2.0 becomes "2". 1234567.5 needs more than the six
// significant digits of default stream formatting, which would give 1.23457e+06.
TEST(UserLogParameter, TextFormNamesTheTypeAndValue) {
    struct Case {
        LogParameter parameter;
        const char* text;
    };
    const Case cases[] = {
        {LogParameter("level", int64_t{12}), "level Long 12"},
        {LogParameter("time", 2.0), "time Double 2"},
        {LogParameter("time", 2.5), "time Double 2.5"},
        {LogParameter("time", 1234567.5), "time Double 1234567.5"},
        {LogParameter("placement", "OpenGift"), "placement String OpenGift"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.parameter.ToString(), c.text);
}

// Reading a value of another type gives zero or an empty string instead of failing.
TEST(UserLogParameter, OnlyTheValueOfItsTypeIsSet) {
    LogParameter s("a", std::string("x"));
    EXPECT_EQ(s.Type(), LogParameter::LogType::String);
    EXPECT_EQ(s.LongValue(), 0);
    EXPECT_EQ(s.DoubleValue(), 0);
    // 1 << 40 does not fit in 32 bits; a narrowing anywhere on the way would turn it into 0.
    LogParameter l("b", int64_t{1} << 40);
    EXPECT_EQ(l.Type(), LogParameter::LogType::Long);
    EXPECT_TRUE(l.StringValue().empty());
    auto fp = l.GetFirebaseParameter();
    ASSERT_TRUE(fp);
    EXPECT_EQ(fp->name, "b");
    // std::get throws when the variant holds another type, so this checks the type as well as the
    // number.
    EXPECT_EQ(std::get<int64_t>(fp->value), int64_t{1} << 40);
}

class UserLogMock : public EngineFixture {};

// Nine calls give eight lines, because InitComplete writes none. The texts are matched exactly:
// the list form ends each parameter with a line break, and a property's name and value are joined
// without a separator.
TEST_F(UserLogMock, WritesOneColouredLinePerCall) {
    MockLogServer mock;
    mock.LogEvent("start");
    mock.LogEvent("win", "level", 3);
    mock.LogEvent("show", "placement", std::string("Fall"));
    mock.LogEvent("two", "a", "1", "b", "2");
    mock.LogEvent("arr", std::vector<LogParameter>{{"level", int64_t{4}}, {"time", 1.5}});
    mock.LogScene("Gameplay");
    mock.SetUserProperty("level_reach", "7");
    mock.InitComplete(true);
    mock.LogSelectContent("shop", "item", "ball");
    const char* expected[] = {"start",
                              "win param: level 3",
                              "show param: placement Fall",
                              "two param: (a-1) , (b-2)",
                              "arr\nlevel Long 4\ntime Double 1.5\n",
                              "Scene Gameplay",
                              "SetProperty level_reach7",
                              "Select content shop - item - ball"};
    // Must stop the test on a mismatch, as the loop below indexes expected by the size of logs.
    ASSERT_EQ(logs.size(), std::size(expected));
    for (size_t i = 0; i < logs.size(); ++i)
        EXPECT_EQ(logs[i].second,
                  std::string("<color=#00FFA3>Mock log: ") + expected[i] + "</color>");
}

// Records the calls it gets, as text.
class Recorder : public IUserLog {
public:
    // The vector is kept by reference, so it must outlive the recorder. Several recorders can
    // share one, which makes the order of calls across servers visible.
    Recorder(std::vector<std::string>& out, std::string tag) : _out(out), _tag(std::move(tag)) {}
    void LogEvent(const std::string& key) override { _out.push_back(_tag + ":" + key); }
    // The suffix tells which overload was reached: "[]" for a parameter list, "i" for an integer,
    // "s" for one text value and "ss" for two pairs. The form with just a key has none.
    void LogEvent(const std::string& name, const std::vector<LogParameter>&) override {
        _out.push_back(_tag + ":" + name + "[]");
    }
    void LogEvent(const std::string& name, const std::string&, int) override {
        _out.push_back(_tag + ":" + name + "i");
    }
    void LogEvent(const std::string& name, const std::string&, const std::string&) override {
        _out.push_back(_tag + ":" + name + "s");
    }
    void LogEvent(const std::string& name, const std::string&, const std::string&,
                  const std::string&, const std::string&) override {
        _out.push_back(_tag + ":" + name + "ss");
    }
    void LogScene(const std::string& s) override { _out.push_back(_tag + ":scene " + s); }
    void SetUserProperty(const std::string& n, const std::string& v) override {
        _out.push_back(_tag + ":" + n + "=" + v);
    }
    void InitComplete(bool c) override { _out.push_back(_tag + (c ? ":ready" : ":not ready")); }

private:
    std::vector<std::string>& _out;
    std::string _tag;
};

// B joins the list after the MultiLogServer was built and still gets the later calls, so the
// server follows the caller's list and does not keep a snapshot. Only A sees "e"; afterwards each
// call reaches A and then B, in list order.
TEST(UserLogMulti, ForwardsToTheServersItsListHoldsNow) {
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<IUserLog>> list{std::make_shared<Recorder>(calls, "A")};
    MultiLogServer multi(list);
    multi.LogEvent("e");
    list.push_back(std::make_shared<Recorder>(calls, "B"));
    multi.SetUserProperty("p", "1");
    multi.InitComplete(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:e", "A:p=1", "B:p=1", "A:ready", "B:ready"}));
}

class UserLogFirebase : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AnalyticsService::Get();  // made on the main thread before any worker logs
    }
    // A new server for each test, so each starts with an empty queue. As a fixture member it is
    // constructed before SetUp runs.
    FirebaseLogServer server;
};

TEST_F(UserLogFirebase, CallsBeforeReadinessAreReplayedInOrderNextFrame) {
    server.LogEvent("first");
    server.LogEvent("second", "level", 2);
    server.SetUserProperty("level_reach", "2");
    // Frames alone must not release the queue; without readiness all three calls stay in it.
    Step(2);
    EXPECT_TRUE(SentNames().empty());
    EXPECT_EQ(server.QueuedCount(), 3u);

    server.InitComplete(true);
    // The queue is emptied at once, although the replay itself waits for the next frame.
    EXPECT_EQ(server.QueuedCount(), 0u);
    server.LogEvent("now");  // straight through, ahead of the replay
    EXPECT_EQ(SentNames(), std::vector<std::string>{"now"});
    Step();
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"now", "first", "second", "level_reach"}));
    // Further frames must not replay the same calls again, so the count stays at 4.
    Step(3);
    EXPECT_EQ(SentNames().size(), 4u);
}

// The second InitComplete arrives before the replay frame. The first one has already taken the
// queue, so "a" goes out once.
TEST_F(UserLogFirebase, ASecondReadinessReplaysNothing) {
    server.LogEvent("a");
    server.InitComplete(true);
    server.InitComplete(true);
    Step(2);
    EXPECT_EQ(SentNames(), std::vector<std::string>{"a"});
}

TEST_F(UserLogFirebase, FailedReadinessDropsTheQueueAndStopsQueuing) {
    server.LogEvent("before");
    server.InitComplete(false);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "1 waiting calls dropped"));
    // After a failed start, calls are discarded on arrival; otherwise the queue would grow for as
    // long as the game runs.
    for (int i = 0; i < 100; ++i)
        server.LogEvent("later");
    EXPECT_EQ(server.QueuedCount(), 0u);
    Step(2);
    EXPECT_TRUE(SentNames().empty());
    // A readiness that does come later sends from then on.
    server.InitComplete(true);
    server.LogEvent("after");
    Step(2);
    // The call dropped with the queue and the 100 discarded after it do not come back.
    EXPECT_EQ(SentNames(), std::vector<std::string>{"after"});
}

TEST_F(UserLogFirebase, SendsEachFormWithItsParameters) {
    server.InitComplete(true);
    server.LogScene("Gameplay");
    server.LogEvent("empty", std::vector<LogParameter>{});
    server.LogEvent("two", "a", "1", "b", "2");
    server.LogEvent("typed", std::vector<LogParameter>{{"level", int64_t{5}}, {"time", 1.5}});
    auto sent = AnalyticsService::Get().Sent();
    ASSERT_EQ(sent.size(), 3u);  // a scene is not an analytics event
    EXPECT_EQ(sent[0]["name"], "empty");
    EXPECT_TRUE(sent[0]["parameters"].empty());
    EXPECT_EQ(sent[1]["parameters"].dump(), R"({"a":"1","b":"2"})");
    // The level must arrive as a JSON number; the text "5" would not compare equal.
    EXPECT_EQ(sent[2]["parameters"]["level"], 5);
    EXPECT_EQ(sent[2]["parameters"]["time"], 1.5);
}

// Loggers on several threads while readiness arrives: each call is sent exactly once; those that
// waited are replayed in their order, after the ones sent straight through.
TEST_F(UserLogFirebase, NoCallIsLostOrDoubledWhenThreadsLogDuringTheSwitch) {
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 200;
    // Holds the workers back until all of them exist, so that their calls overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    // The thread number is captured by value because the loop goes on changing t. The rest is
    // captured by reference and stays alive until the joins below.
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < PER_THREAD; ++i)
                server.LogEvent("stress", std::vector<LogParameter>{{"thread", int64_t{t}},
                                                                    {"seq", int64_t{i}}});
        });
    go = true;
    // Waits until at least 200 of the 800 calls are queued, so the replay has work to do. The
    // queue cannot shrink before InitComplete, so the condition is reached once the workers run.
    while (server.QueuedCount() < THREADS * PER_THREAD / 4)
        std::this_thread::yield();
    server.InitComplete(true);
    for (auto& th : threads)
        th.join();
    // Taken after the joins and before the next frame: everything sent by now went straight
    // through, and whatever comes after this index was replayed.
    size_t direct = AnalyticsService::Get().Sent().size();
    Step();
    auto sent = AnalyticsService::Get().Sent();
    ASSERT_EQ(sent.size(), size_t{THREADS * PER_THREAD});

    std::vector<std::vector<int>> directSeq(THREADS), replayedSeq(THREADS);
    for (size_t i = 0; i < sent.size(); ++i) {
        int t = sent[i]["parameters"]["thread"], seq = sent[i]["parameters"]["seq"];
        (i < direct ? directSeq : replayedSeq)[t].push_back(seq);
    }
    for (int t = 0; t < THREADS; ++t) {
        // What waited is a prefix of the thread's calls, and what went straight is the rest.
        std::vector<int> all = replayedSeq[t];
        // The replayed calls go first although they were sent later, because they were made
        // earlier. If 50 calls of a thread had waited, replayedSeq would hold 0 to 49 and
        // directSeq 50 to 199, and joined they must count from 0 to 199 without a gap or repeat.
        all.insert(all.end(), directSeq[t].begin(), directSeq[t].end());
        ASSERT_EQ(all.size(), size_t{PER_THREAD}) << "thread " << t;
        for (int i = 0; i < PER_THREAD; ++i)
            ASSERT_EQ(all[i], i) << "thread " << t;
    }
}

TEST(UserLogTypes, RegistersTheComponentsOnce) {
    RegisterUserLogTypes();
    // Registering again must be harmless and leave both names in place.
    RegisterUserLogTypes();
    auto& registry = engine::TypeRegistry::Get();
    for (const char* name : {"FirebaseService", "DayManager"})
        EXPECT_NE(registry.Find(std::string(name)), nullptr) << name;
}

TEST(UserLogShared, IsOneServerWhicheverThreadComesFirst) {
    // A slot that no thread filled would stay null and fail the comparison at the end.
    IUserLog* seen[4] = {};
    std::vector<std::thread> threads;
    // Each thread writes its own array element, so no lock is needed, and the joins make the
    // writes visible to this thread.
    for (auto& s : seen)
        threads.emplace_back([&s] { s = &UserLogServer::LogServer(); });
    for (auto& th : threads)
        th.join();
    for (auto* s : seen)
        EXPECT_EQ(s, &UserLogServer::LogServer());
}

}  // namespace
