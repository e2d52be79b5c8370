#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"

namespace {

std::string Key(int round, int i) {
    return "r" + std::to_string(round) + ":" + std::to_string(i);
}

void SetOne(int round, int i) {
    engine::PlayerPrefs::SetInt(Key(round, i), i);
}

// A child writes keys in a loop and reports each index on the pipe once its write has returned;
// it is killed after `killAfter` reports. Returns every index it reported.
std::vector<int> WriteUntilKilled(int round, int killAfter,
                                  const std::function<void(int, int)>& writeOne = SetOne) {
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        for (int i = 0; i < 1000000; ++i) {
            writeOne(round, i);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        _exit(2);  // never reached: the parent kills long before
    }
    close(fds[1]);
    std::vector<int> reported;
    int i = 0;
    bool killed = false;
    while (read(fds[0], &i, sizeof i) == sizeof i) {
        reported.push_back(i);
        if (!killed && static_cast<int>(reported.size()) >= killAfter) {
            kill(pid, SIGKILL);  // lands wherever the child is, often inside a commit
            killed = true;
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    return reported;
}

}  // namespace

using PrefsKill = PrefsFixture;

// The parent never opens the store before forking, so the child starts with no inherited
// connection; each round reopens the file the last child died holding.
TEST_F(PrefsKill, KillMidLoopLosesNoWriteThatReturned) {
    const int KILL_AFTER[] = {1, 57, 400};
    for (int round = 0; round < static_cast<int>(std::size(KILL_AFTER)); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<int> reported = WriteUntilKilled(round, KILL_AFTER[round]);
        ASSERT_GE(reported.size(), static_cast<size_t>(KILL_AFTER[round]));

        engine::PrefsStore store(dir_.string());
        ASSERT_TRUE(store.persistent());
        for (int r = 0; r <= round; ++r) {
            // Earlier rounds too: a later crash must not have taken older writes with it.
            int n = r == round ? static_cast<int>(reported.size()) : KILL_AFTER[r];
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(store.GetInt(Key(r, i), -1), i) << Key(r, i);
        }
    }
    EXPECT_TRUE(warnings_.empty());
}

// Each batch moves two keys to the same new value: after a kill they must still agree.
TEST_F(PrefsKill, BatchIsAllOrNothingAcrossAKill) {
    auto writePair = [](int, int i) {
        engine::PrefsBatch batch;
        batch.SetInt("first", i);
        batch.SetString("second", std::to_string(i));
        batch.Commit();
    };
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<int> reported = WriteUntilKilled(round, 1 + round * 13, writePair);
        engine::PrefsStore store(dir_.string());
        int first = store.GetInt("first", -1);
        ASSERT_GE(first, reported.back());
        ASSERT_EQ(store.GetString("second", "none"), std::to_string(first));
    }
    EXPECT_TRUE(warnings_.empty());
}
