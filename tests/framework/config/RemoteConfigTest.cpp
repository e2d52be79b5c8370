#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <locale>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/config/DataManager.h"
#include "framework/config/ZephylRemoteConfig.h"
#include "platform/async/MainThreadDispatcher.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkRuntime.h"
#include "support/EngineFixture.h"

namespace {

struct CommaNumpunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Decimal commas for the C and C++ locales while it lives. No such locale is installed here, so
// the C one is generated into a scratch folder (LOCPATH) from the system's locale sources.
class CommaLocale {
public:
    CommaLocale() {
        const char* c = std::setlocale(LC_NUMERIC, nullptr);
        savedC_ = c ? c : "C";
        const char* lp = std::getenv("LOCPATH");
        if (lp) savedLocPath_ = lp;
        dir_ = std::filesystem::temp_directory_path() / "skyroll-comma-locale";
        std::filesystem::create_directories(dir_);
        if (!std::filesystem::exists(dir_ / "de_DE.UTF-8")) {
            std::string cmd = "localedef -i de_DE -f UTF-8 '" + (dir_ / "de_DE.UTF-8").string() +
                              "' > /dev/null 2>&1";
            if (std::system(cmd.c_str()) != 0) problem = "localedef could not make de_DE.UTF-8";
        }
        setenv("LOCPATH", dir_.c_str(), 1);
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) problem += "; setlocale refused it";
        savedCpp_ = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    }
    ~CommaLocale() {
        std::locale::global(savedCpp_);
        std::setlocale(LC_NUMERIC, savedC_.c_str());
        if (savedLocPath_)
            setenv("LOCPATH", savedLocPath_->c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    // Both locales read "0,5" as a half, so a parser that follows either would show it.
    bool active() const {
        std::istringstream in("0,5");
        in.imbue(std::locale());
        double streamed = 0;
        in >> streamed;
        return std::strtod("0,5", nullptr) == 0.5 && streamed == 0.5;
    }
    std::string problem;

private:
    std::filesystem::path dir_;
    std::string savedC_;
    std::optional<std::string> savedLocPath_;
    std::locale savedCpp_;
};

// The fetch completes on the SDK's worker, which also logs: lines are kept under a lock here.
class RemoteConfig : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RemoteConfigService::Get();
        engine::MainThreadDispatcher::Get();
        ZephylRemoteConfig::firebaseRemoteKeys.clear();  // process-wide: start each case afresh
    }
    engine::SdkSettings& Sdk() { return engine::SdkRuntime::Get().settings; }
    // Serves the values and waits until the facade has taken the activated keys.
    void Activate(std::map<std::string, std::string> values) {
        engine::RemoteConfigService::Get().SetServerValues(std::move(values));
        int loaded = LogCount("Remote data loaded and ready");
        ZephylRemoteConfig::FetchDataNow();
        ASSERT_TRUE(StepUntil([&] { return LogCount("Remote data loaded and ready") > loaded; }));
        Step();  // the key set reaches the main thread in the next frame
    }

private:
};

TEST_F(RemoteConfig, DefaultsHoldUntilAFetchIsActivated) {
    engine::RemoteConfigService::Get().SetServerValues(
        {{"isturnonads", "false"}, {"cappingtimeinter", "30"}});
    EXPECT_TRUE(ZephylRemoteConfig::GetBoolConfig("isturnonads", true));
    EXPECT_EQ(ZephylRemoteConfig::GetIntConfig("cappingtimeinter", 20), 20);
    EXPECT_EQ(ZephylRemoteConfig::GetStringConfig("cappingtimeinter", "xxx"), "xxx");

    auto task = ZephylRemoteConfig::FetchData();
    EXPECT_EQ(LogCount("Fetching data..."), 1);
    ASSERT_TRUE(StepUntil([&] { return LogCount("Remote data loaded and ready") == 1; }));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(LogCount("Fetch completed successfully!"), 1);
    // Built on the worker, taken whole on the main thread's next frame.
    Step();
    EXPECT_FALSE(ZephylRemoteConfig::GetBoolConfig("isturnonads", true));
    EXPECT_EQ(ZephylRemoteConfig::GetIntConfig("cappingtimeinter", 20), 30);
}

struct GetterCase {
    const char* text;  // what the service holds for the key
    int asInt;         // GetIntConfig(key, 20)
    float asFloat;     // GetFloatConfig(key, -1)
    bool asBoolTrue;   // GetBoolConfig(key, true)
    bool asBoolFalse;  // GetBoolConfig(key, false)
};

TEST_F(RemoteConfig, GettersFallBackOnValuesThatDoNotParse) {
    const GetterCase cases[] = {
        {"30", 30, 30.f, true, false},    {" -7 ", -7, -7.f, true, false},
        {"+12", 12, 12.f, true, false},   {"abc", 20, -1.f, true, false},
        {"12.5", 20, 12.5f, true, false}, {"0.75", 20, 0.75f, true, false},
        {"1e3", 20, 1000.f, true, false}, {"", 20, -1.f, true, false},
        {"+-3", 20, -1.f, true, false},   {"2147483648", 20, 2147483648.f, true, false},
        {"1e999", 20, -1.f, true, false}, {"nan", 20, -1.f, true, false},
        {"0,75", 20, -1.f, true, false},  {"false", 20, -1.f, false, false},
        {"true", 20, -1.f, true, true},   {"1", 1, 1.f, true, true},
        {"0", 0, 0.f, false, false},
    };
    std::map<std::string, std::string> values;
    for (size_t i = 0; i < std::size(cases); ++i)
        values["k" + std::to_string(i)] = cases[i].text;
    Activate(values);
    // A device writing decimal commas reads the point all the same: both the C locale (strtod and
    // friends) and the C++ one (streams) are switched to commas.
    CommaLocale comma;
    ASSERT_TRUE(comma.active()) << comma.problem;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const GetterCase& c = cases[i];
        std::string key = "k" + std::to_string(i);
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(ZephylRemoteConfig::GetStringConfig(key, "xxx"), c.text);
        EXPECT_EQ(ZephylRemoteConfig::GetIntConfig(key, 20), c.asInt);
        EXPECT_FLOAT_EQ(ZephylRemoteConfig::GetFloatConfig(key, -1.f), c.asFloat);
        EXPECT_EQ(ZephylRemoteConfig::GetBoolConfig(key, true), c.asBoolTrue);
        EXPECT_EQ(ZephylRemoteConfig::GetBoolConfig(key, false), c.asBoolFalse);
    }
}

TEST_F(RemoteConfig, AKeyNoLongerListedYieldsItsDefaultAgain) {
    Activate({{"cappingtimeinter", "30"}});
    EXPECT_EQ(ZephylRemoteConfig::GetIntConfig("cappingtimeinter", 20), 30);
    Activate({{"other", "1"}});
    EXPECT_EQ(ZephylRemoteConfig::GetIntConfig("cappingtimeinter", 20), 20);
    EXPECT_EQ(ZephylRemoteConfig::GetStringConfig("other", "x"), "1");
}

TEST_F(RemoteConfig, AThrottledFetchLeavesTheKeysAlone) {
    Activate({{"cappingtimeinter", "30"}});
    engine::RemoteConfigService::Get().SetServerValues({{"cappingtimeinter", "40"}});
    Sdk().remoteConfig.fetchOutcome = engine::FetchOutcome::Throttled;
    auto task = ZephylRemoteConfig::FetchData();
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    Step(5);
    EXPECT_EQ(LogCount("Fetch encountered an error."), 1);
    EXPECT_EQ(LogCount("Fetch throttled until "), 1);
    EXPECT_EQ(ZephylRemoteConfig::GetIntConfig("cappingtimeinter", 20), 30);
}

TEST_F(RemoteConfig, AFailedFetchSaysSo) {
    Sdk().remoteConfig.fetchOutcome = engine::FetchOutcome::Failure;
    auto task = ZephylRemoteConfig::FetchData();
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(LogCount("Fetch failed for unknown reason"), 1);
    EXPECT_EQ(LogCount("Remote data loaded"), 0);
}

TEST_F(RemoteConfig, AFaultedFirstFetchDoesNotReplaceTheKeys) {
    Activate({{"k", "1"}});
    ZephylRemoteConfig::firebaseRemoteKeys = {"earlier"};
    // The first fetch faults while the service still reports its earlier success; the second
    // fetch and the activation go through.
    Sdk().remoteConfig.fetchOutcome = engine::FetchOutcome::Fault;
    int loaded = LogCount("Remote data loaded and ready");
    ZephylRemoteConfig::FetchData();
    Sdk().remoteConfig.fetchOutcome = engine::FetchOutcome::Success;
    ASSERT_TRUE(StepUntil([&] { return LogCount("Remote data loaded and ready") > loaded; }));
    Step(2);
    EXPECT_EQ(LogCount("Fetch encountered an error."), 1);
    EXPECT_EQ(ZephylRemoteConfig::firebaseRemoteKeys, std::set<std::string>{"earlier"});
}

TEST_F(RemoteConfig, JsonAndSecondTableGettersFallBackToo) {
    Activate({{"j", R"({"a": 1})"}, {"bad", "{"}});
    EXPECT_EQ(ZephylRemoteConfig::GetJsonConfig("j")["a"], 1);
    EXPECT_EQ(ZephylRemoteConfig::GetJsonConfig("bad", 5), 5);
    ZephylRemoteConfig::playfabConfig = {{"n", "7"}, {"b", "yes"}, {"x", "?"}};
    EXPECT_EQ(ZephylRemoteConfig::PlayfabIntConfig("n", 0), 7);
    EXPECT_EQ(ZephylRemoteConfig::PlayfabIntConfig("x", 3), 3);
    EXPECT_TRUE(ZephylRemoteConfig::PlayfabBoolConfig("b", false));
    EXPECT_TRUE(ZephylRemoteConfig::PlayfabBoolConfig("x", true));
    EXPECT_FLOAT_EQ(ZephylRemoteConfig::PlayfabFloatConfig("missing", 2.5f), 2.5f);
    EXPECT_EQ(ZephylRemoteConfig::PlayfabStringConfig("n", ""), "7");
    EXPECT_EQ(ZephylRemoteConfig::GetZephylJsonConfig("n"), 7);
    EXPECT_EQ(ZephylRemoteConfig::GetZephylJsonConfig("j")["a"], 1);
    ZephylRemoteConfig::playfabConfig.clear();
}

class StoredValues : public EngineFixture {};

TEST_F(StoredValues, DataManagerReadsZeroUntilStored) {
    EXPECT_EQ(DataManager::GetCurrentLevel(), 0);
    EXPECT_EQ(DataManager::GetThemeID(), 0);
    DataManager::SetCurrentLevel(3);
    DataManager::SetThemeID(2);
    EXPECT_EQ(DataManager::GetCurrentLevel(), 3);
    EXPECT_EQ(DataManager::GetThemeID(), 2);
}

}  // namespace
