/*
 * Exercises RemoteConfigService along its two steps: a fetch brings the server's values in, and an
 * activation makes them the set that readers see. SetServerValues or remote_config.json plays the
 * server, while Settings() scripts how a fetch ends. Both steps return tasks that complete while
 * the host is stepped, so the tests wait for the fetch before they activate. A separate table
 * checks how a ConfigValue reads its text as a type. The last test races readers against repeated
 * activations.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "SdkTestFixture.h"
#include "platform/sdk/RemoteConfigService.h"

using namespace engine;

namespace {

class RemoteConfigTest : public SdkTest {
protected:
    RemoteConfigService& Config() {
        Engine();
        return RemoteConfigService::Get();
    }
    template <class T>
    void Wait(const SdkTask<T>& task) {
        // A timeout leaves this helper and not the calling test. ASSERT needs a function that
        // returns void, which is why no result is handed back here.
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    }
    // Waits for the fetch before activating, since an activation can only take over values that
    // have arrived. An expiry of 0 makes the fetch ask the server again instead of accepting
    // cached values.
    void FetchAndActivate(double expiry = 0.0) {
        auto fetch = Config().FetchAsync(expiry);
        Wait(fetch);
        auto activate = Config().ActivateAsync();
        Wait(activate);
    }
};

TEST_F(RemoteConfigTest, NothingIsActiveBeforeAFetchIsActivated) {
    Config().SetServerValues({{"isturnonads", "false"}});
    EXPECT_TRUE(Config().Keys().empty());
    auto fetch = Config().FetchAsync(0.0);
    Wait(fetch);
    EXPECT_TRUE(Config().Keys().empty());  // fetched, not yet active
    // StaticValue means that neither the server nor the defaults supplied the key.
    EXPECT_EQ(Config().GetValue("isturnonads").Source(), ValueSource::StaticValue);
    auto activate = Config().ActivateAsync();
    Wait(activate);
    EXPECT_TRUE(activate.Result());
    EXPECT_EQ(Config().Keys(), std::vector<std::string>{"isturnonads"});
    // The reading is an optional, so a missing value would not equal false and the check would
    // fail.
    EXPECT_EQ(Config().GetValue("isturnonads").BooleanValue(), false);
    EXPECT_EQ(Config().Info().lastFetchStatus, LastFetchStatus::Success);
}

TEST_F(RemoteConfigTest, ValuesComeFromRemoteConfigJson) {
    // Values of three JSON types, each read back through the matching typed accessor.
    WriteFile("remote_config.json",
              R"({"cappingtimeinter": 30, "isturnonads": true, "name": "x"})");
    FetchAndActivate();
    EXPECT_EQ(Config().GetValue("cappingtimeinter").LongValue(), 30);
    EXPECT_EQ(Config().GetValue("isturnonads").BooleanValue(), true);
    EXPECT_EQ(Config().GetValue("name").StringValue(), "x");
}

// How a scripted fetch should end. The reason is compared only when the status is Failure, so the
// Invalid entries in the other rows aren't checked.
struct FetchCase {
    const char* name;
    FetchOutcome outcome;
    bool completes;
    bool faulted;
    LastFetchStatus status;
    FetchFailureReason reason;
};
class FetchTable : public RemoteConfigTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(FetchTable, AFailedFetchLeavesTheActiveSetAlone) {
    const FetchCase& c = GetParam();
    Config().SetServerValues({{"k", "old"}});
    // Makes "old" the active value with a normal fetch before the scripted outcome is set. This
    // fetch also leaves the status Success, which the Fault and Never rows still expect to see
    // afterwards.
    FetchAndActivate();
    Config().SetServerValues({{"k", "new"}});
    Settings().remoteConfig.fetchOutcome = c.outcome;
    Settings().remoteConfig.throttleSeconds = 600;
    auto fetch = Config().FetchAsync(0.0);
    // Gives up after 200 steps for the outcome Never, so the result is left to the comparison with
    // the table.
    StepUntil([&] { return fetch.IsCompleted(); }, 200);
    EXPECT_EQ(fetch.IsCompleted(), c.completes);
    EXPECT_EQ(fetch.IsFaulted(), c.faulted);
    ConfigInfo info = Config().Info();
    EXPECT_EQ(info.lastFetchStatus, c.status);
    if (c.status == LastFetchStatus::Failure) {
        EXPECT_EQ(info.lastFetchFailureReason, c.reason);
    }
    if (c.reason == FetchFailureReason::Throttled) {
        // The end was set to 600 seconds after the fetch. The lower bound of 590 allows up to 10
        // seconds for the test's own running time.
        auto left = info.throttledEndTime - std::chrono::system_clock::now();
        EXPECT_GT(left, std::chrono::seconds(590));
        EXPECT_LE(left, std::chrono::seconds(600));
    }
    // Activated whatever the outcome was. A failed fetch must not have left "new" waiting, or this
    // step would bring it in.
    auto activate = Config().ActivateAsync();
    Wait(activate);
    EXPECT_EQ(Config().GetValue("k").StringValue(),
              c.outcome == FetchOutcome::Success ? "new" : "old");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FetchTable,
    ::testing::Values(FetchCase{"Success", FetchOutcome::Success, true, false,
                                LastFetchStatus::Success, FetchFailureReason::Invalid},
                      FetchCase{"Failure", FetchOutcome::Failure, true, true,
                                LastFetchStatus::Failure, FetchFailureReason::Error},
                      FetchCase{"Throttled", FetchOutcome::Throttled, true, true,
                                LastFetchStatus::Failure, FetchFailureReason::Throttled},
                      // The task faults while the service still reports the earlier success.
                      FetchCase{"Fault", FetchOutcome::Fault, true, true, LastFetchStatus::Success,
                                FetchFailureReason::Invalid},
                      FetchCase{"Never", FetchOutcome::Never, false, false,
                                LastFetchStatus::Success, FetchFailureReason::Invalid}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, ThrottledStaysThrottledUntilItsEnd) {
    Settings().remoteConfig.fetchOutcome = FetchOutcome::Throttled;
    auto first = Config().FetchAsync(0.0);
    Wait(first);
    // The server would answer again now, but the throttle from the first fetch still holds, so the
    // second one faults too. The test relies on the default throttle time outlasting both fetches.
    Settings().remoteConfig.fetchOutcome = FetchOutcome::Success;
    auto second = Config().FetchAsync(0.0);
    Wait(second);
    EXPECT_TRUE(second.IsFaulted());
    EXPECT_EQ(Config().Info().lastFetchFailureReason, FetchFailureReason::Throttled);
}

TEST_F(RemoteConfigTest, CacheExpiryDecidesWhetherTheServerIsAskedAgain) {
    Config().SetServerValues({{"k", "1"}});
    FetchAndActivate(0.0);
    Config().SetServerValues({{"k", "2"}});
    // Six hours is 21600 seconds, and the last fetch was moments ago. The fetch therefore
    // completes without picking up "2", and activating changes nothing.
    FetchAndActivate(6 * 3600.0);  // within the expiry: the cached values stand
    EXPECT_EQ(Config().GetValue("k").StringValue(), "1");
    FetchAndActivate(0.0);
    EXPECT_EQ(Config().GetValue("k").StringValue(), "2");
}

TEST_F(RemoteConfigTest, AKeyDroppedByTheServerFallsBackAfterTheNextActivation) {
    // The key d has both a default and a server value, and the server's value wins while it is
    // there.
    Config().SetDefaults({{"d", "default"}});
    Config().SetServerValues({{"a", "1"}, {"d", "remote"}});
    FetchAndActivate();
    EXPECT_EQ(Config().GetValue("d").Source(), ValueSource::RemoteValue);
    Config().SetServerValues({{"b", "2"}});
    FetchAndActivate();
    // A new activation replaces the whole server set and doesn't merge into it. The key a is gone,
    // and d stays in the list because its default remains.
    EXPECT_EQ(Config().Keys(), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(Config().GetValue("a").Source(), ValueSource::StaticValue);
    EXPECT_EQ(Config().GetValue("d").StringValue(), "default");
}

TEST_F(RemoteConfigTest, CompletionRunsOnTheSdkThread) {
    Config();
    // -1 stands for not run yet, so the 0 expected below proves both that the continuation ran and
    // that it ran off the main thread.
    std::atomic<int> onMain{-1};
    auto fetch = Config().FetchAsync(0.0);
    fetch.ContinueWith([&](const SdkTask<>&) { onMain = OnMainThread() ? 1 : 0; });
    Wait(fetch);
    EXPECT_EQ(onMain.load(), 0);
}

// A text and its expected reading as each type. An empty optional means that the text isn't a
// value of that type.
struct ValueCase {
    std::string text;
    std::optional<bool> boolean;
    std::optional<int64_t> integer;
    std::optional<double> number;
};
// Needs no engine, since a ConfigValue is built directly from its text.
class ConfigValueTable : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ConfigValueTable, TypedReadingsSayWhenTheTextIsNotOfTheType) {
    const ValueCase& c = GetParam();
    ConfigValue v(c.text, ValueSource::RemoteValue);
    EXPECT_EQ(v.BooleanValue(), c.boolean);
    EXPECT_EQ(v.LongValue(), c.integer);
    EXPECT_EQ(v.DoubleValue(), c.number);
}

// Spaces around a number and a leading plus are accepted, a decimal comma isn't, and 12.5 is no
// integer instead of being cut to 12. Twenty nines exceed the 64-bit range, about 9.2e18, so there
// is no integer, but the double is 1e20. The texts "1" and "0" are the rows that can be read as
// all three types.
INSTANTIATE_TEST_SUITE_P(
    Values, ConfigValueTable,
    ::testing::Values(ValueCase{"30", std::nullopt, 30, 30.0},
                      ValueCase{" -7 ", std::nullopt, -7, -7.0},
                      ValueCase{"+5", std::nullopt, 5, 5.0},
                      ValueCase{"12.5", std::nullopt, std::nullopt, 12.5},
                      ValueCase{"0.75", std::nullopt, std::nullopt, 0.75},
                      ValueCase{"0,75", std::nullopt, std::nullopt, std::nullopt},
                      ValueCase{"abc", std::nullopt, std::nullopt, std::nullopt},
                      ValueCase{"", std::nullopt, std::nullopt, std::nullopt},
                      ValueCase{"TRUE", true, std::nullopt, std::nullopt},
                      ValueCase{"off", false, std::nullopt, std::nullopt},
                      ValueCase{"1", true, 1, 1.0}, ValueCase{"0", false, 0, 0.0},
                      ValueCase{"99999999999999999999", std::nullopt, std::nullopt, 1e20}));

// Activations on the SDK's thread race readers on two threads: every read shows one whole set.
TEST_F(RemoteConfigTest, ARacingReadNeverSeesAHalfBuiltKeySet) {
    // The sets differ in size and in the first letter of their keys, so a mixture or a partly
    // filled set can be told from either whole one.
    std::map<std::string, std::string> setA, setB;
    for (int i = 0; i < 50; ++i)
        setA["a" + std::to_string(i)] = "A";
    for (int i = 0; i < 80; ++i)
        setB["b" + std::to_string(i)] = "B";
    Settings().remoteConfig.fetchLatency = 0.f;
    // Fetched before the reader starts, so the engine is created on the main thread and the reader
    // uses just this reference.
    RemoteConfigService& config = Config();

    std::atomic<bool> stop{false};
    std::atomic<int> bad{0}, reads{0};
    auto check = [&] {
        auto keys = config.Keys();
        ++reads;
        // Empty is a valid state until the first activation, so it counts as a read but not as an
        // error.
        if (keys.empty()) return;
        char first = keys.front()[0];
        // Judges the set by its first key: if that starts with a, there must be 50 keys that all
        // start with a. Forty a keys, or 50 with some b keys added, would raise bad.
        size_t expected = first == 'a' ? 50 : 80;
        if (keys.size() != expected) ++bad;
        for (const auto& k : keys)
            if (k[0] != first) ++bad;
    };
    std::thread reader([&] {
        while (!stop) {
            check();
            std::this_thread::yield();
        }
    });
    for (int round = 0; round < 60; ++round) {
        // Even rounds use setA and odd ones setB, so each activation swaps all the keys.
        config.SetServerValues(round % 2 ? setB : setA);
        auto fetch = config.FetchAsync(0.0);
        auto activated = std::make_shared<std::atomic<bool>>(false);
        // Activating from the fetch's continuation puts the work on the SDK's thread, where it
        // runs against both readers. The flag is shared so that it outlives the round if the wait
        // runs out.
        fetch.ContinueWith([&config, activated](const SdkTask<>&) {
            config.ActivateAsync().ContinueWith(
                [activated](const SdkTask<bool>&) { *activated = true; });
        });
        ASSERT_TRUE(StepUntil([&] {
            // The main thread is the second reader: it checks the keys on each poll while it waits
            // for the activation.
            check();
            return activated->load();
        }));
    }
    // Set before join, because the reader loops until it sees the flag.
    stop = true;
    reader.join();
    EXPECT_EQ(bad.load(), 0);
    // Guards against an empty success: without enough reads, a bad count of 0 would say nothing
    // about the race.
    EXPECT_GT(reads.load(), 100);
    EXPECT_FALSE(config.Keys().empty());
}

}  // namespace
