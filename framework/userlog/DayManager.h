#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

// Counts the local calendar days on which the game was started and reports the count as
// "days_playing". Visits are stored as the full date (yyyymmdd), so a month end or a gap of
// several days still counts and setting the clock back does not.
class DayManager : public engine::Component {
public:
    static constexpr std::string_view LAST_VISIT_TIME = "LastVisitTime";
    static constexpr std::string_view TOTAL_DAYS = "TotalDays";

    static void Reflect(engine::TypeBuilder<DayManager>&) {}

    void Awake() override;

private:
    void LoadTime();
    void CheckTime();
    void SaveTime();

    int _lastTimeVisit = -1;
    int _currentVisitTime = 0;
    int _totalDay = 0;
};
