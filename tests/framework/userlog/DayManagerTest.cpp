/*
 * Plays sequences of game starts on chosen local dates and checks the stored last visit, the
 * stored day total and the "days_playing" reports after each start. A start is simulated by
 * freezing the wall clock on a date and adding a DayManager to a new object. Stored values carry
 * over from one start to the next within a case, so the order of visits matters. Two smaller tests
 * cover the warning for an unreadable stored date and the date conversion that the others rely on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/userlog/DayManager.h"
#include "framework/userlog/UserLogServer.h"
#include "platform/core/WallClock.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

using engine::LocalDate;
using engine::PlayerPrefs;

namespace {

struct Visit {
    LocalDate today;
    // Packed as year * 10000 + month * 100 + day, so 15 January 2025 is 20250115 and later dates
    // compare greater.
    int lastVisit;     // stored "LastVisitTime" afterwards
    int totalDays;     // stored "TotalDays" afterwards
    const char* sent;  // "days_playing" sent by this start, or none
};

struct DaysCase {
    const char* name;
    std::optional<int> storedLastVisit;  // what an earlier version left, if anything
    // Written only when storedLastVisit is set; otherwise both keys stay unset.
    int storedTotal;
    std::vector<Visit> visits;
};

class DaysPlayed : public EngineFixture, public ::testing::WithParamInterface<DaysCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AnalyticsService::Get();
        Brastel::Scripts::Common::UserLogServer::UserLogServer::LogServer().InitComplete(true);
    }
    void TearDown() override {
        // The clock override is set through a static call and would outlast this test, so it is
        // cleared here.
        engine::WallClock::SetNow(nullptr);
        EngineFixture::TearDown();
    }
    // One start of the game on the given local date.
    std::vector<std::string> StartOn(LocalDate d) {
        // The sent list accumulates over the visits, so the reports of this start are those from
        // this index on.
        size_t before = engine::AnalyticsService::Get().Sent().size();
        // The lambda keeps its own copy of the time point, so the clock stands still at that date
        // after this function returns.
        engine::WallClock::SetNow([t = engine::WallClock::FromLocalDate(d)] { return t; });
        eng().CreateGameObject("Days")->AddComponent<DayManager>();
        std::vector<std::string> sent;
        auto lines = engine::AnalyticsService::Get().Sent();
        for (size_t i = before; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]["name"], "days_playing");
            sent.push_back(lines[i]["parameters"]["value"].get<std::string>());
        }
        return sent;
    }
};

TEST_P(DaysPlayed, CountsEachLaterLocalDateOnce) {
    const DaysCase& c = GetParam();
    if (c.storedLastVisit) {
        PlayerPrefs::SetInt("LastVisitTime", *c.storedLastVisit);
        PlayerPrefs::SetInt("TotalDays", c.storedTotal);
    }
    for (size_t i = 0; i < c.visits.size(); ++i) {
        const Visit& v = c.visits[i];
        SCOPED_TRACE("visit " + std::to_string(i));
        auto sent = StartOn(v.today);
        // The default of -1 makes a key that was never written fail the comparison.
        EXPECT_EQ(PlayerPrefs::GetInt("LastVisitTime", -1), v.lastVisit);
        EXPECT_EQ(PlayerPrefs::GetInt("TotalDays", 0), v.totalDays);
        EXPECT_EQ(sent, v.sent ? std::vector<std::string>{v.sent} : std::vector<std::string>{});
    }
}

// A first run counts 1 and sends nothing, and a gap of three days adds one, not three. With the
// clock moved back to the 14th, 20250115 and 1 stay stored, so the 15th is not counted again and
// the 16th gives 2. A small stored value is taken as a day of the month: 15 on 15 March becomes
// 20250315 with the total still 5, while 31 on 1 March counts as another day and gives 6. A stored
// 500 fits neither form, so the date is replaced and the total stays 3.
INSTANTIATE_TEST_SUITE_P(
    Dates, DaysPlayed,
    ::testing::Values(
        DaysCase{"FirstRun", std::nullopt, 0, {{{2025, 1, 15}, 20250115, 1, nullptr}}},
        DaysCase{"SameDay",
                 std::nullopt,
                 0,
                 {{{2025, 1, 15}, 20250115, 1, nullptr}, {{2025, 1, 15}, 20250115, 1, nullptr}}},
        DaysCase{"NextDay",
                 std::nullopt,
                 0,
                 {{{2025, 1, 15}, 20250115, 1, nullptr},
                  {{2025, 1, 16}, 20250116, 2, "2"},
                  {{2025, 1, 16}, 20250116, 2, nullptr}}},
        DaysCase{"ThreeDayGap",
                 std::nullopt,
                 0,
                 {{{2025, 1, 15}, 20250115, 1, nullptr}, {{2025, 1, 18}, 20250118, 2, "2"}}},
        DaysCase{"MonthEnd",
                 std::nullopt,
                 0,
                 {{{2025, 1, 31}, 20250131, 1, nullptr}, {{2025, 2, 1}, 20250201, 2, "2"}}},
        DaysCase{"YearEnd",
                 std::nullopt,
                 0,
                 {{{2024, 12, 31}, 20241231, 1, nullptr}, {{2025, 1, 1}, 20250101, 2, "2"}}},
        DaysCase{"ClockMovedBack",
                 std::nullopt,
                 0,
                 {{{2025, 1, 15}, 20250115, 1, nullptr},
                  {{2025, 1, 14}, 20250115, 1, nullptr},
                  {{2025, 1, 15}, 20250115, 1, nullptr},
                  {{2025, 1, 16}, 20250116, 2, "2"}}},
        DaysCase{"OldDayOfMonthToday",
                 15,
                 5,
                 {{{2025, 3, 15}, 20250315, 5, nullptr}, {{2025, 3, 16}, 20250316, 6, "6"}}},
        DaysCase{"OldDayOfMonthEarlier", 31, 5, {{{2025, 3, 1}, 20250301, 6, "6"}}},
        DaysCase{"UnreadableStoredValue", 500, 3, {{{2025, 3, 1}, 20250301, 3, nullptr}}}),
    [](const auto& info) { return std::string(info.param.name); });

class DaysPlayedWarning : public EngineFixture {};

TEST_F(DaysPlayedWarning, NamesTheUnreadableStoredDate) {
    // 999 is too large for a day of the month and too small for a packed date.
    PlayerPrefs::SetInt("LastVisitTime", 999);
    eng().CreateGameObject("Days")->AddComponent<DayManager>();
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"LastVisitTime\" 999 is not a date"));
}

// Covers a month end, a leap day and the two 2025 dates on which European summer time begins and
// ends, where a local day is 23 or 25 hours long.
TEST(DaysPlayedClock, LocalDatesRoundTrip) {
    for (LocalDate d : {LocalDate{2025, 1, 31}, LocalDate{2024, 2, 29}, LocalDate{2025, 3, 30},
                        LocalDate{2025, 10, 26}})
        EXPECT_EQ(engine::WallClock::ToLocalDate(engine::WallClock::FromLocalDate(d)), d);
}

}  // namespace
