/*
 * Checks what a store serves and warns when its folder cannot be written. Each test closes the
 * fixture's engine, prepares the folder, takes away write permission and lets a forked child open
 * the store and report through a pipe. The parent puts the permissions back before it checks
 * anything, so that a failed check still leaves a folder the fixture can delete.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t NOBODY = 65534;

// What a store opened in a child sees: the value of "coins" after setting it to 99 (the write must
// not reach the file), then the warnings. Root ignores folder permissions, so a child running as
// root drops to an unprivileged user that owns the folder.
std::string OpenInChild(const fs::path& dir) {
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The group is changed first, because after setuid the process no longer has the right to
        // do it.
        if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) _exit(4);
        std::string out;
        int sink = engine::Debug::AddSink([&](engine::LogLevel level, std::string_view msg) {
            if (level == engine::LogLevel::Warning) out += std::string(msg) + "\n";
        });
        {
            engine::PrefsStore store(dir.string());
            std::string coins = std::to_string(store.GetInt("coins", -1));
            store.SetInt("coins", 99);
            // The values go in front of the warnings gathered so far, so the first line always
            // reads like "7 99": the loaded value, then the one just set.
            out = coins + " " + std::to_string(store.GetInt("coins", -1)) + "\n" + out;
        }
        engine::Debug::RemoveSink(sink);
        if (write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) _exit(3);
        // Skips destructors and the rest of the test run, so the child does not delete the folder
        // the parent still uses.
        _exit(0);
    }
    // While the parent held a write end of its own, the read loop below would never see the end of
    // the pipe.
    close(fds[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return out;
}

void Own(const fs::path& dir) {
    if (geteuid() != 0) return;
    for (auto& e : fs::directory_iterator(dir))
        ASSERT_EQ(chown(e.path().c_str(), NOBODY, NOBODY), 0);
    ASSERT_EQ(chown(dir.c_str(), NOBODY, NOBODY), 0);
}

}  // namespace

using PrefsReadOnly = PrefsFixture;

TEST_F(PrefsReadOnly, ReadOnlyFolderServesTheSavedValuesAndSaysSo) {
    engine::PlayerPrefs::SetInt("coins", 7);
    engine_.reset();  // closed: the journal is folded in and removed
    Own(dir_);
    // Files can still be listed and opened, but none can be created in the folder.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    std::string out = OpenInChild(dir_);
    fs::permissions(dir_, fs::perms::owner_all);

    EXPECT_EQ(out.substr(0, out.find('\n')), "7 99");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;  // one warning
    EXPECT_NE(out.find("data folder " + dir_.string() + " is read-only"), std::string::npos) << out;
    EXPECT_EQ(out.find("unreadable"), std::string::npos) << out;
    EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt").empty());
    // The folder is writable again and the file still says 7, so the 99 lived only in the child's
    // session.
    engine::PrefsStore store(dir_.string());
    EXPECT_EQ(store.GetInt("coins", -1), 7);
}

TEST_F(PrefsReadOnly, ReadOnlyFolderWithoutASaveStartsFromDefaults) {
    engine_.reset();
    // The fixture has already run an engine here, so a file it may have made is removed.
    fs::remove(DbPath());
    Own(dir_);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    std::string out = OpenInChild(dir_);
    fs::permissions(dir_, fs::perms::owner_all);

    // -1 is the default passed to GetInt. The set still works for the session, hence 99.
    EXPECT_EQ(out.substr(0, out.find('\n')), "-1 99");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
    EXPECT_NE(out.find("data folder " + dir_.string() + " is read-only"), std::string::npos) << out;
    EXPECT_EQ(out.find("unreadable"), std::string::npos) << out;
}
