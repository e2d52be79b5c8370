#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SessionDriver.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SqliteDatabase.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "ui/panels/GameSetting.h"

#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* PLAYER_NAME = "Zo\xC3\xAB B.";

using Row = std::pair<int, std::string>;  // the stored type and value
using Store = std::map<std::string, Row>;

// Every key of a data folder's prefs.db, read as the file holds it: what is committed, also
// while the game has it open.
Store ReadStore(const fs::path& dataDir, std::string* integrity = nullptr) {
    Store out;
    // A run killed before its first write has no store yet: nothing to lose, nothing corrupt.
    if (!fs::exists(dataDir / "prefs.db")) {
        if (integrity) *integrity = "ok";
        return out;
    }
    engine::SqliteDatabase db;
    if (db.Open((dataDir / "prefs.db").string()) != SQLITE_OK) return out;
    if (integrity && db.QueryText("PRAGMA integrity_check", *integrity) != SQLITE_OK)
        *integrity = db.errorMessage();
    sqlite3_stmt* st = db.Prepare("SELECT key, type, CAST(value AS TEXT) FROM prefs");
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const auto* v = sqlite3_column_text(st, 2);
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = {
            sqlite3_column_int(st, 1), v ? reinterpret_cast<const char*>(v) : ""};
    }
    return out;
}

int StoredInt(const Store& s, const std::string& key, int missing = -999) {
    auto it = s.find(key);
    return it == s.end() ? missing : std::stoi(it->second.second);
}

// The events sent, without their wall-clock stamp.
std::vector<nlohmann::json> ReadEvents(const fs::path& dataDir) {
    std::vector<nlohmann::json> out;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        j.erase("time");
        out.push_back(j);
    }
    return out;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The purchase flags of a stored shop list ("_ballsDatabase", "_skyboxesDatabase").
std::vector<bool> Owned(const Store& s, const std::string& key) {
    std::vector<bool> out;
    auto it = s.find(key);
    if (it == s.end()) return out;
    auto list = nlohmann::json::parse(it->second.second, nullptr, false);
    if (!list.is_array()) return out;
    for (const auto& item : list)
        out.push_back(item.is_object() && item.value("IsPurchased", false));
    return out;
}

// What the in-process session saw, to check against what the stores hold.
struct SessionLog {
    int64_t frames = 0;
    int coins = 0;
    int keys = 0;
    int balls = 0;
    int gift = 0;
    double seconds = 0.0;   // wall-clock time the session took to play
    int shoppedAfter = -1;  // the level index finished last before the shop
    int giftsOpened = 0;
};

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skyroll-session-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A first session played as a player on a fresh folder, recorded to session.jsonl.
    void PlaySession(SessionLog& log) {
        SessionPlayer p;
        ASSERT_EQ(p.Start(dir / "played", dir / "session.jsonl"), -1);
        using Roll = SessionPlayer::Roll;
        using Choice = SessionPlayer::EndChoice;
        SessionPlayer::AfterLevel seen;

        // First launch: the app-open ad covers the start menu, then closes.
        ASSERT_TRUE(p.Until([] { return SessionPlayer::AppOpenAdShowing(); }, 10.f))
            << "the app-open ad";
        ASSERT_TRUE(p.TapToPlay());
        ASSERT_EQ(p.RollToTheGate(), Roll::Finished) << "Level 1";
        ASSERT_TRUE(p.ThroughTheEndPanels(Choice::NoThanks, seen));
        EXPECT_EQ(seen.endPanels, 1);
        EXPECT_EQ(seen.giftsDeclined, 1) << "the gift box after Level 1";
        EXPECT_EQ(p.Chain()->LastLevelIndex(), 1);

        // Level 2 lost: every spare ball spent over the side, then the balls refilled through
        // a rewarded ad watched to its end, and the level finished.
        ASSERT_TRUE(p.TapToPlay());
        ASSERT_TRUE(p.SpendEveryBall()) << "the no-ball panel";
        EXPECT_LT(p.Spawner()->Life(), 0) << "no ball left";
        auto* hud = p.Ui()->GameplayMenu();
        ASSERT_TRUE(p.TapWhenReady(hud->refillButton.get()));
        ASSERT_TRUE(p.Until([] { return SessionPlayer::AdShowing(); }, 5.f)) << "rewarded ad";
        ASSERT_TRUE(p.Until([&] { return !SessionPlayer::AdShowing() && !p.NoBallPanelShown(); }));
        EXPECT_GT(p.Spawner()->Life(), 0) << "refilled";
        ASSERT_EQ(p.RollToTheGate(), Roll::Finished) << "Level 2 after the refill";
        ASSERT_TRUE(p.ThroughTheEndPanels(Choice::NoThanks, seen));

        // Level 3 finished with the multiplier.
        ASSERT_TRUE(p.TapToPlay());
        ASSERT_EQ(p.RollToTheGate(), Roll::Finished) << "Level 3";
        const int collected = p.Purse()->CollectedCoins();
        const int levelCoins = p.Purse()->CurrentCoins();
        ASSERT_GT(levelCoins, 0);
        ASSERT_TRUE(p.ThroughTheEndPanels(Choice::Multiply, seen));
        EXPECT_EQ(seen.multiplied, 1);
        EXPECT_GT(p.Purse()->CollectedCoins() - collected, levelCoins)
            << "the level's coins multiplied";

        // The levels on to the wrap; the third key opens the lucky chests on the way, and the
        // shop and the settings are visited once the coins allow.
        bool shopped = false;
        while (p.Chain()->LastLevelIndex() < 12) {
            if (!shopped && p.Purse()->CollectedCoins() >= 350) {
                log.shoppedAfter = p.Chain()->LastLevelIndex() - 1;
                Shop(p);
                Settings(p);
                shopped = true;
            }
            ASSERT_TRUE(p.TapToPlay()) << "level index " << p.Chain()->CurrentLevelIndex();
            ASSERT_EQ(p.RollToTheGate(), Roll::Finished)
                << "level index " << p.Chain()->CurrentLevelIndex();
            ASSERT_TRUE(p.ThroughTheEndPanels(Choice::NoThanks, seen));
        }
        EXPECT_TRUE(shopped);
        EXPECT_GE(seen.chestsOpened, 3) << "three keys, three chests";
        EXPECT_GE(seen.giftsOpened, 1);
        EXPECT_EQ(p.Chain()->CurrentLevelIndex(), 0) << "the loop wrapped";
        p.Seconds(1.f);
        log.frames = p.frames();
        log.coins = p.Purse()->CollectedCoins();
        log.keys = p.Purse()->CollectedKeys();
        log.balls = p.Spawner()->Life();
        log.gift =
            engine::PlayerPrefs::GetInt(Velmaro::Scripts::UI::GiftPanel::GIFT_PERCENTAGE_KEY, -1);
        log.giftsOpened = seen.giftsOpened;
        p.StopRecording();
    }

    // Skin 1 bought with coins and worn, sky 1 bought and shown.
    void Shop(SessionPlayer& p) {
        for (const char* opener : {"BallButton", "WorldButton"}) {
            ASSERT_TRUE(p.Until([&] { return p.Tap(p.Object(opener)); }, 5.f)) << opener;
            p.Seconds(0.4f);
            ASSERT_TRUE(p.Tap(p.Object("RightArrow")));
            p.Seconds(0.4f);
            ASSERT_TRUE(p.Tap(p.Object("BuyButton"))) << opener;
            p.Seconds(0.4f);
            ASSERT_TRUE(p.Tap(p.Object("SelectButton"))) << opener;
            p.Seconds(0.6f);
        }
        EXPECT_EQ(p.Gm()->BallGraphicIndex(), 1);
        EXPECT_EQ(p.Gm()->SkyboxIndex(), 1);
    }

    // Music off, a name typed, then on with the game.
    void Settings(SessionPlayer& p) {
        auto* menu = p.Ui()->StartMenu();
        ASSERT_TRUE(p.TapWhenReady(menu->settingButton.get()));
        auto* settings = p.Ui()->SettingPanel();
        ASSERT_TRUE(
            p.Until([&] { return SessionPlayer::Shown(settings->musicToggle.get()); }, 5.f));
        p.Seconds(0.4f);
        ASSERT_TRUE(p.Tap(settings->musicToggle->gameObject()));
        EXPECT_FALSE(settings->musicToggle->isOn());
        // The name: a tap on the field, the letters typed, enter.
        engine::InputField* name = settings->playerNameField.get();
        ASSERT_TRUE(p.Tap(name->gameObject()));
        ASSERT_TRUE(name->isFocused());
        engine::Input::InjectText(PLAYER_NAME);
        p.Step();
        engine::Input::InjectKeyDown(engine::KeyCode::Return);
        p.Step();
        engine::Input::InjectKeyUp(engine::KeyCode::Return);
        p.Step();
        EXPECT_FALSE(name->isFocused());
        EXPECT_EQ(name->text(), PLAYER_NAME);
        ASSERT_TRUE(p.TapWhenReady(settings->continueButton.get()));
        p.Seconds(0.4f);
    }

    // The binary replays the file on a fresh folder; its exit code, stderr in err.
    int Replay(const fs::path& data, int64_t frames, std::string& err) {
        const fs::path errFile = dir / "replay.err";
        const std::string cmd = std::string(SKYROLL_BINARY) + " --headless --frames " +
                                std::to_string(frames) + " --data-dir '" + data.string() +
                                "' --input '" + (dir / "session.jsonl").string() + "' 2> '" +
                                errFile.string() + "'";
        const int status = std::system(cmd.c_str());
        err = ReadAll(errFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
};

TEST_F(SessionTest, AFirstSessionReplayedThroughTheBinaryStoresWhatThePlayerDid) {
    SessionLog log;
    PlaySession(log);
    if (HasFatalFailure()) return;
    const Store played = ReadStore(dir / "played");

    std::string err;
    ASSERT_EQ(Replay(dir / "replayed", log.frames, err), 0) << err;
    EXPECT_EQ(err, "") << "nothing on stderr";
    const Store replayed = ReadStore(dir / "replayed");
    EXPECT_EQ(replayed, played) << "the binary's replay stores what the session stored";
    EXPECT_EQ(ReadEvents(dir / "replayed"), ReadEvents(dir / "played"));

    // What the player did, as stored.
    const Store& s = replayed;
    EXPECT_EQ(StoredInt(s, "_lastLevelIndex"), 12);
    EXPECT_EQ(StoredInt(s, "_currentLevel"), 0);
    EXPECT_EQ(StoredInt(s, "_previousLevel"), 11);
    EXPECT_EQ(StoredInt(s, "_nextLevel"), 1);
    EXPECT_EQ(StoredInt(s, "_collectedCoins"), log.coins);
    EXPECT_EQ(StoredInt(s, "_collectedKeys"), log.keys);
    EXPECT_EQ(StoredInt(s, "_ballLife"), log.balls);
    EXPECT_EQ(StoredInt(s, "_giftPercentage"), log.gift);
    EXPECT_EQ(StoredInt(s, "_ballGraphic"), 1);
    EXPECT_EQ(StoredInt(s, "_skybox"), 1);
    EXPECT_EQ(StoredInt(s, "_Music"), 0);
    EXPECT_EQ(StoredInt(s, "_SFX"), 1);
    ASSERT_TRUE(s.count("_PlayerName"));
    EXPECT_EQ(s.at("_PlayerName").second, PLAYER_NAME);
    const std::vector<bool> balls = Owned(s, "_ballsDatabase"),
                            skies = Owned(s, "_skyboxesDatabase");
    ASSERT_GE(balls.size(), 2u);
    ASSERT_GE(skies.size(), 2u);
    EXPECT_TRUE(balls[0] && balls[1]);
    EXPECT_TRUE(skies[0] && skies[1]);
    EXPECT_EQ(std::count(balls.begin(), balls.end(), true), 2);
    EXPECT_EQ(std::count(skies.begin(), skies.end(), true), 2);

    // The events, in order: each level's start, win and reach; the ads the player watched;
    // the two purchases.
    std::vector<std::string> flow;
    for (const auto& e : ReadEvents(dir / "replayed")) {
        const std::string name = e.value("name", "");
        const auto& par = e["parameters"];
        if (name == "level_start" || name == "level_win")
            flow.push_back(name + " " + par["level"].dump());
        else if (name == "level_reach")
            flow.push_back(name + " " + par["value"].get<std::string>());
        else if (name == "rewarded_video_show")
            flow.push_back(name + " " + par["placement"].get<std::string>());
        else if (name == "total_spent")
            flow.push_back(name + " " + par["value"].get<std::string>());
    }
    std::vector<std::string> expected;
    for (int level = 0; level < 12; ++level) {
        expected.push_back("level_start " + std::to_string(level));
        // Level 2's balls refilled before its win.
        if (level == 1) expected.push_back("rewarded_video_show GetMoreLifes");
        expected.push_back("level_win " + std::to_string(level));
        expected.push_back("level_reach " + std::to_string(level));
        // Level 3's coins multiplied; the shop's two purchases (the total spent) before the
        // level after them.
        if (level == 2) expected.push_back("rewarded_video_show GetMultipledCoinsReward");
        if (level == log.shoppedAfter) {
            expected.push_back("total_spent 150");
            expected.push_back("total_spent 350");
        }
    }
    std::string text;
    for (const auto& f : flow)
        text += f + "\n";
    for (size_t i = 0, at = 0; i < expected.size(); ++i) {
        auto it = std::find(flow.begin() + static_cast<long>(at), flow.end(), expected[i]);
        ASSERT_NE(it, flow.end()) << expected[i] << " in order in\n" << text;
        at = static_cast<size_t>(it - flow.begin()) + 1;
    }
    EXPECT_EQ(std::count(flow.begin(), flow.end(), "rewarded_video_show GetMoreLifes"), 1);
    EXPECT_EQ(std::count(flow.begin(), flow.end(), "rewarded_video_show OpenGift"),
              log.giftsOpened);
}

// The binary started on its own, stderr to a file; its process id.
pid_t Launch(const std::vector<std::string>& args, const fs::path& errFile) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::dup2(fd, 2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, 1);
        std::vector<char*> argv;
        std::string bin = SKYROLL_BINARY;
        argv.push_back(bin.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(bin.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr int DEFAULT_KILLS = 4;  // the sanitized binary is many times slower
#else
constexpr int DEFAULT_KILLS = 20;
#endif

// The session's replay killed at random moments, again and again on one data folder, with a
// relaunch after each kill: the store is never corrupt and keeps everything committed before
// the kill; the level reached never goes back and nothing bought is lost.
// SKYROLL_SESSION_KILLS sets the number of kills.
TEST_F(SessionTest, KillingTheBinaryAtRandomMomentsNeverLosesWhatWasCommitted) {
    SessionLog log;
    const auto start = std::chrono::steady_clock::now();
    PlaySession(log);
    log.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (HasFatalFailure()) return;
    int kills = DEFAULT_KILLS;
    if (const char* env = std::getenv("SKYROLL_SESSION_KILLS"); env && std::atoi(env) > 0)
        kills = std::atoi(env);

    const fs::path data = dir / "killed", err = dir / "killed.err";
    const std::vector<std::string> replay = {
        "--headless",  "--frames", std::to_string(log.frames),      "--data-dir",
        data.string(), "--input",  (dir / "session.jsonl").string()};
    // The replay takes about as long as the session took to play here, driver and all.
    const double runSeconds = log.seconds;

    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> moment(0.0, runSeconds);
    Store last;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k) + " of seed " + std::to_string(seed));
        const pid_t pid = Launch(replay, err);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(rng)));
        // Frozen first, so what is committed at the kill can be read while it stands.
        ::kill(pid, SIGSTOP);
        const Store committed = ReadStore(data);
        ::kill(pid, SIGKILL);
        Wait(pid);
        EXPECT_EQ(ReadAll(err), "") << "the killed run said nothing was wrong until the kill";

        std::string integrity;
        const Store after = ReadStore(data, &integrity);
        EXPECT_EQ(integrity, "ok");
        EXPECT_EQ(after, committed) << "everything committed before the kill is there";

        const fs::path relaunchErr = dir / "relaunch.err";
        EXPECT_EQ(Wait(Launch({"--headless", "--frames", "30", "--data-dir", data.string()},
                              relaunchErr)),
                  0);
        EXPECT_EQ(ReadAll(relaunchErr), "") << "the relaunch says nothing is wrong";
        ASSERT_TRUE(fs::exists(data / "prefs.db")) << "the relaunch has its store";
        const Store now = ReadStore(data, &integrity);
        EXPECT_EQ(integrity, "ok");
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
                << entry.path();

        // A relaunch only reads the progress it finds, with the start's own rules: the ball it
        // puts on the level's checkpoint may bring a spare ball, as every checkpoint does; a
        // full gift box not opened is lost; keys above two are cut to two.
        if (after.count("_ballLife")) {
            const int before = StoredInt(after, "_ballLife"), balls = StoredInt(now, "_ballLife");
            EXPECT_TRUE(balls >= before && balls <= std::max(before + 1, 0))
                << "spare balls " << before << " then " << balls;
        }
        if (after.count("_giftPercentage")) {
            const int gift = StoredInt(after, "_giftPercentage");
            EXPECT_EQ(StoredInt(now, "_giftPercentage"), gift == 100 ? 0 : gift);
        }
        if (after.count("_collectedKeys")) {
            EXPECT_EQ(StoredInt(now, "_collectedKeys"),
                      std::min(StoredInt(after, "_collectedKeys"), 2));
        }
        for (const char* key : {"_lastLevelIndex", "_previousLevel", "_currentLevel", "_nextLevel",
                                "_collectedCoins", "_ballsDatabase", "_skyboxesDatabase",
                                "_ballGraphic", "_skybox", "_Music", "_PlayerName"})
            if (after.count(key)) {
                EXPECT_TRUE(now.count(key) && now.at(key) == after.at(key))
                    << key << " kept by the relaunch: " << after.at(key).second << " then "
                    << (now.count(key) ? now.at(key).second : "(none)");
            }
        EXPECT_GE(StoredInt(now, "_lastLevelIndex", 0), StoredInt(last, "_lastLevelIndex", 0))
            << "the level reached never goes back";
        EXPECT_GE(StoredInt(now, "_collectedCoins", 0), 0);
        for (const char* list : {"_ballsDatabase", "_skyboxesDatabase"}) {
            const std::vector<bool> before = Owned(last, list), owned = Owned(now, list);
            for (size_t i = 0; i < before.size(); ++i)
                EXPECT_TRUE(!before[i] || (i < owned.size() && owned[i]))
                    << list << " item " << i << " stays bought";
        }
        if (HasFailure()) break;
        last = now;
    }
}

}  // namespace
