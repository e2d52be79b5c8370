/*
 * Calls AnalyticsService and reads back the JSON lines it writes to analytics.jsonl in the data
 * folder. A call that breaks a limit on names or counts is dropped whole and leaves one warning,
 * so most tests compare the number of lines with the number of warnings. The dependency check is
 * tested as a task whose outcome is scripted in Settings(), set before the call. The last two
 * tests cover calls from several threads and an engine with no data folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "SdkTestFixture.h"
#include "platform/sdk/AnalyticsService.h"

using namespace engine;

namespace {

class AnalyticsTest : public SdkTest {
protected:
    AnalyticsService& Analytics() {
        Engine();
        return AnalyticsService::Get();
    }
};

// One name and whether the service should accept it as an event name and as a parameter name.
struct NameCase {
    std::string name;
    bool valid;
};
class AnalyticsNameRules : public AnalyticsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(AnalyticsNameRules, OnlyValidNamesAreWritten) {
    const NameCase& c = GetParam();
    EXPECT_EQ(AnalyticsService::IsValidName(c.name), c.valid);
    Analytics().LogEvent(c.name);
    // The name is now a parameter of a valid event. A bad parameter name drops the event too, not
    // just the parameter, hence no lines and two warnings.
    Analytics().LogEvent("good_event", c.name, 1);
    auto lines = ReadJsonLines("analytics.jsonl");
    EXPECT_EQ(lines.size(), c.valid ? 2u : 0u);
    EXPECT_EQ(Warnings().size(), c.valid ? 0u : 2u);  // one line per dropped call
}

// A name starts with a letter, goes on with ASCII letters, digits or underscores, and has 1 to 40
// characters. The rows sit on both sides of these limits: 40 letters pass, 41 don't, and "_level"
// fails by its first character alone.
INSTANTIATE_TEST_SUITE_P(
    Names, AnalyticsNameRules,
    ::testing::Values(NameCase{"level_start", true}, NameCase{"A9_b", true}, NameCase{"x", true},
                      NameCase{std::string(40, 'a'), true}, NameCase{std::string(41, 'a'), false},
                      NameCase{"", false}, NameCase{"1level", false}, NameCase{"_level", false},
                      NameCase{"level-start", false}, NameCase{"level start", false},
                      NameCase{"niveau_\xC3\xA9", false}, NameCase{"a\"b", false}));

TEST_F(AnalyticsTest, EachCallIsOneJsonLineWithTypedParameters) {
    Analytics().LogEvent("plain");
    Analytics().LogEvent("with_int", "level", 12);
    Analytics().LogEvent("with_double", "time", 2.5);
    // A value that looks like JSON stays data.
    const std::string tricky = "he said \"hi\"\n{\"kind\":\"fake\"}";
    // The text holds quotes and a line break. Written without escaping it would end the line early
    // and start a second record, which would upset the line count below.
    Analytics().LogEvent("with_text", "placement", tricky);
    Analytics().LogEvent("with_list",
                         {AnalyticsParameter("b", int64_t{1}), AnalyticsParameter("a", "x")});
    Analytics().SetUserProperty("level_reach", "7");

    auto lines = ReadJsonLines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 6u);
    for (const auto& l : lines) {
        EXPECT_TRUE(l["time"].is_string());
        EXPECT_TRUE(l["parameters"].is_object());
    }
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "plain");
    // An event without parameters still has the field, as an empty object.
    EXPECT_TRUE(lines[0]["parameters"].empty());
    EXPECT_TRUE(lines[1]["parameters"]["level"].is_number_integer());
    EXPECT_EQ(lines[1]["parameters"]["level"], 12);
    EXPECT_TRUE(lines[2]["parameters"]["time"].is_number_float());
    EXPECT_EQ(lines[3]["parameters"]["placement"], tricky);
    // Searched in the raw text, because the order of the keys matters here: b stays before a, as
    // passed, and isn't sorted.
    EXPECT_NE(ReadText("analytics.jsonl").find(R"("parameters":{"b":1,"a":"x"})"),
              std::string::npos);
    EXPECT_EQ(lines[5]["kind"], "userProperty");
    EXPECT_EQ(lines[5]["parameters"]["value"], "7");
}

TEST_F(AnalyticsTest, ParameterAndPropertyLimits) {
    // Indices 0 to 24 make 25 parameters, the most an event may have. The 26th, p25, loses the
    // whole event and isn't just cut off. Property names have a limit of their own, 24 characters.
    std::vector<AnalyticsParameter> params;
    for (int i = 0; i < 25; ++i)
        params.emplace_back("p" + std::to_string(i), i);
    Analytics().LogEvent("at_limit", params);
    params.emplace_back("p25", 25);
    Analytics().LogEvent("over_limit", params);
    Analytics().SetUserProperty(std::string(24, 'u'), "ok");
    Analytics().SetUserProperty(std::string(25, 'u'), "too long a name");

    auto lines = ReadJsonLines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "at_limit");
    EXPECT_EQ(lines[1]["name"], std::string(24, 'u'));
    EXPECT_EQ(Warnings().size(), 2u);
}

// What a scripted outcome should lead to. The status is compared only for a task that completes
// without a fault, so its value in the Fault and Never rows has no effect.
struct DependencyCase {
    DependencyOutcome outcome;
    bool completes;
    bool faulted;
    DependencyStatus status;
};
class DependencyTable : public AnalyticsTest,
                        public ::testing::WithParamInterface<DependencyCase> {};

TEST_P(DependencyTable, CheckResolvesAsScripted) {
    const DependencyCase& c = GetParam();
    Settings().analytics.dependencies = c.outcome;
    // The delay keeps the task open long enough for the check right after the call to find it
    // unfinished.
    Settings().analytics.checkLatency = 0.2f;
    auto task = Analytics().CheckAndFixDependenciesAsync();
    // Starts as true so that a continuation that hasn't run fails the check below, just as one on
    // the main thread would. It is atomic because another thread writes it.
    std::atomic<bool> continuedOnMain{true};
    task.ContinueWith([&](const SdkTask<DependencyStatus>&) { continuedOnMain = OnMainThread(); });
    EXPECT_FALSE(task.IsCompleted());
    // The result is ignored on purpose: for Never the wait has to run out, and the next line
    // compares completion with the table.
    StepUntil([&] { return task.IsCompleted(); }, 300);
    EXPECT_EQ(task.IsCompleted(), c.completes);
    if (!c.completes) return;
    EXPECT_FALSE(continuedOnMain.load());  // it resolves on the SDK's thread
    EXPECT_EQ(task.IsFaulted(), c.faulted);
    if (!c.faulted) {
        EXPECT_EQ(task.Result(), c.status);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, DependencyTable,
    ::testing::Values(
        DependencyCase{DependencyOutcome::Available, true, false, DependencyStatus::Available},
        DependencyCase{DependencyOutcome::Unavailable, true, false,
                       DependencyStatus::UnavailableMissing},
        DependencyCase{DependencyOutcome::Fault, true, true, DependencyStatus::Available},
        DependencyCase{DependencyOutcome::Never, false, false, DependencyStatus::Available}));

TEST_F(AnalyticsTest, CallsFromManyThreadsEachGiveOneWholeLine) {
    // Brings the engine up on the main thread before the workers start, so they go straight to
    // Get() and don't race to create it.
    Analytics();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // Thread 3 writes the indices 3000 to 3099, so no two calls carry the same number.
            // Four threads with 100 calls each give the 400 lines.
            for (int i = 0; i < 100; ++i)
                AnalyticsService::Get().LogEvent("from_thread", "index", t * 1000 + i);
        });
    for (auto& th : threads)
        th.join();
    auto lines = ReadJsonLines("analytics.jsonl");  // throws on a torn line
    EXPECT_EQ(lines.size(), 400u);
}

TEST_F(AnalyticsTest, WithoutADataFolderNothingIsWrittenButCallsAreKept) {
    engine::HostSettings hs;  // no data path
    // Replaces the fixture's engine with one that has no data path. With no file to read, the call
    // is looked up in the service's own list, Sent().
    engine = std::make_unique<engine::Engine>(hs);
    AnalyticsService::Get().LogEvent("kept");
    auto sent = AnalyticsService::Get().Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["name"], "kept");
}

}  // namespace
