#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "framework/userlog/DayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/storage/PrefsStore.h"

namespace {

using namespace std::chrono_literals;

// Days after 2025-01-01 the child may visit: about a century, well inside the clock's range
// (nanoseconds since 1970 end in 2262).
constexpr int MAX_DAYS = 40000;

engine::WallClock::TimePoint Day(int i) {
    return engine::WallClock::FromLocalDate({2025, 1, 1}) + i * 24h;
}

int Encoded(int i) {
    engine::LocalDate d = engine::WallClock::ToLocalDate(Day(i));
    return d.year * 10000 + d.month * 100 + d.day;
}

// A child starts the game on one new day after another, reporting each start on the pipe, and is
// killed after `killAfter` reports, wherever it is.
int StartDaysUntilKilled(const std::string& dir, int killAfter) {
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        engine::Debug::SetLogEnabled(false);
        engine::HostSettings s;
        s.dataPath = dir;
        engine::Engine eng(s);
        for (int i = 0; i < MAX_DAYS; ++i) {
            engine::WallClock::SetNow([t = Day(i)] { return t; });
            eng.CreateGameObject("Days")->AddComponent<DayManager>();
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        _exit(2);
    }
    close(fds[1]);
    int reports = 0, i = 0;
    bool killed = false;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &i, sizeof i) == sizeof i) {
        if (!killed && ++reports >= killAfter) {
            kill(pid, SIGKILL);
            killed = true;
        }
    }
    if (!killed) kill(pid, SIGKILL);  // a child that hung
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    return reports;
}

}  // namespace

// "LastVisitTime" and "TotalDays" go to disk in one commit: a kill between them would count a
// day as visited without counting it (or count it twice after a relaunch).
TEST(DayCounterKill, LastVisitAndTotalDaysAreNeverTorn) {
    std::map<int, int> dayIndex;
    for (int i = 0; i < MAX_DAYS; ++i)
        dayIndex[Encoded(i)] = i;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "skyroll-days-XXXXXX").string();
        std::string dir = mkdtemp(tmpl.data());
        int reports = StartDaysUntilKilled(dir, 1 + round * 7);
        {
            engine::PrefsStore store(dir);
            int last = store.GetInt(DayManager::LAST_VISIT_TIME, -1);
            int total = store.GetInt(DayManager::TOTAL_DAYS, 0);
            ASSERT_TRUE(dayIndex.count(last)) << last;
            EXPECT_GE(dayIndex[last] + 1, reports);
            EXPECT_EQ(total, dayIndex[last] + 1) << "last visit " << last;
        }
        std::filesystem::remove_all(dir);
    }
}
