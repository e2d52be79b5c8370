#include "framework/userlog/DayManager.h"

#include <string>

#include "framework/userlog/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

constexpr int NEVER_VISITED = -1;

int Encode(const engine::LocalDate& d) {
    return d.year * 10000 + d.month * 100 + d.day;
}

bool IsDate(int value) {
    int year = value / 10000, month = value / 100 % 100, day = value % 100;
    return year >= 1900 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Earlier versions stored only the day of the month.
bool IsDayOfMonth(int value) {
    return value >= 1 && value <= 31;
}

}  // namespace

void DayManager::Awake() {
    engine::LocalDate today = engine::WallClock::Today();
    _currentVisitTime = Encode(today);
    LoadTime();
    CheckTime();
}

void DayManager::LoadTime() {
    _totalDay = engine::PlayerPrefs::GetInt(TOTAL_DAYS, 0);
    int stored = engine::PlayerPrefs::GetInt(LAST_VISIT_TIME, NEVER_VISITED);
    if (stored == NEVER_VISITED) {
        _lastTimeVisit = _currentVisitTime;
        SaveTime();
    } else if (IsDate(stored)) {
        _lastTimeVisit = stored;
    } else if (IsDayOfMonth(stored)) {
        // Its month is unknown: the same day of the month is taken as today, any other as an
        // earlier day.
        if (stored == _currentVisitTime % 100) {
            _lastTimeVisit = _currentVisitTime;
            engine::PlayerPrefs::SetInt(LAST_VISIT_TIME, _lastTimeVisit);
        } else {
            _lastTimeVisit = 0;
        }
    } else {
        engine::Debug::LogWarning("Stored \"LastVisitTime\" " + std::to_string(stored) +
                                  " is not a date; counting from today");
        _lastTimeVisit = _currentVisitTime;
        engine::PlayerPrefs::SetInt(LAST_VISIT_TIME, _lastTimeVisit);
    }
}

void DayManager::CheckTime() {
    if (_currentVisitTime <= _lastTimeVisit) return;
    _lastTimeVisit = _currentVisitTime;
    SaveTime();
    Analytics::LogDaysPlaying(std::to_string(_totalDay));
}

void DayManager::SaveTime() {
    ++_totalDay;
    // Together: a kill between the two would leave a visited day uncounted.
    engine::PrefsBatch batch;
    batch.SetInt(LAST_VISIT_TIME, _lastTimeVisit);
    batch.SetInt(TOTAL_DAYS, _totalDay);
    batch.Commit();
}
