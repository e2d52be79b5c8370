#include <cstdlib>
#include <filesystem>
#include <string>

#include "gameplay/manager/FootballParty.h"
#include "platform/input/Input.h"
#include "platform/render/TextureLoader.h"
#include "platform/render/WindowHost.h"
#include "platform/rx/MessageBroker.h"
#include "support/FootballSceneFixture.h"

using Velmaro::Scripts::Manager::FootballParty;

// The football scene in a real window (Xvfb in CI): the search, a goal in play and the win,
// kept as pictures (SKYROLL_SCREENSHOT_DIR, else the temporary folder) so a person can judge them.
class FootballScreenshot : public FootballSceneFixture {
protected:
    void SetUp() override {
        FootballSceneFixture::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    }
    // Run counts the engine's frames from its start.
    static void RunFor(engine::WindowHost& window, int frames) {
        window.Run(engine::Engine::Get().frameCount() + frames);
    }
    // A player chasing the football: the finger drags from the ball toward it, lifted and put
    // down again in the middle when it nears the screen's edge.
    void Steer() {
        BallController* ball = Battle()->CurrentPlayer();
        engine::GameObject* football = Battle()->CurrentFootball();
        if (!Battle()->IsMatchReady() || !ball || !football) return;
        engine::Vector3 to = football->transform()->position() - ball->transform()->position();
        to.y = 0.f;
        if (engine::Magnitude(to) < 0.01f) return;
        to = engine::Normalized(to);
        if (!_down) {
            _finger = {270.f, 480.f};
            engine::Input::InjectTouchDown(0, _finger);
            _down = true;
            return;
        }
        _finger += engine::Vector2(to.x, to.z) * 40.f;
        engine::Input::InjectTouchMove(0, _finger);
        if (_finger.x < 60.f || _finger.x > 480.f || _finger.y < 60.f || _finger.y > 900.f) {
            engine::Input::InjectTouchUp(0, _finger);
            _down = false;
        }
    }
    void Shot(engine::WindowHost& window, int frames, const std::string& name) {
        const char* keep = std::getenv("SKYROLL_SCREENSHOT_DIR");
        window.screenshotPath =
            ((keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) / name)
                .string();
        RunFor(window, frames);
        auto shot = engine::TextureLoader::LoadFile(window.screenshotPath);
        ASSERT_NE(shot, nullptr) << name;
        EXPECT_EQ(shot->width, window.drawableWidth());
    }

    engine::Vector2 _finger{0.f};
    bool _down = false;
};

TEST_F(FootballScreenshot, TheSearchAGoalAndTheWin) {
    engine::WindowHost* window = nullptr;
    bool open = false;
    Launch([&] {
        engine::PlayerPrefs::SetString("_PlayerName", "Alex");
        engine::PlayerPrefs::SetInt("_ballGraphic", 3);
        window = &engine::Engine::Get().Service<engine::WindowHost>();
        open = window->Open("football battle", 540, 960);
    });
    if (!open) GTEST_SKIP() << "no GL 3.3 window here";
    // The window runs on the wall clock, and a run's first frame is short: steps of a few
    // frames, counted in game time.
    const auto until = [&](float seconds) {
        window->screenshotPath.clear();
        while (engine::Time::time() - startTime < seconds) {
            Steer();
            RunFor(*window, 4);
        }
    };
    until(1.5f);
    Shot(*window, 1, "football-search.png");
    until(6.f);
    ASSERT_TRUE(Battle()->IsMatchReady());
    engine::MessageBroker::Default().Publish(FootballParty::Blue);
    until(6.4f);
    Shot(*window, 1, "football-match.png");
    // Each goal waits for the round to open again: under load the wall clock takes big steps,
    // and a goal in the pause after the last one would not count. The chasing ball may score
    // on its own too, so blue scores until the match is over.
    const auto score = [&](FootballParty party) {
        const float limit = engine::Time::time() + 10.f;
        until(engine::Time::time() - startTime + 0.2f);
        while (!Observer()->IsRoundOpen() && !Observer()->IsMatchOver() &&
               engine::Time::time() < limit)
            until(engine::Time::time() - startTime + 0.1f);
        if (Observer()->IsRoundOpen()) engine::MessageBroker::Default().Publish(party);
    };
    score(FootballParty::Red);
    for (int goal = 0; goal < 5 && !Observer()->IsMatchOver(); ++goal)
        score(FootballParty::Blue);
    until(engine::Time::time() - startTime + 0.8f);
    Shot(*window, 1, "football-end.png");
    engine::Input::InjectTouchUp(0, _finger);
    EXPECT_TRUE(Observer()->IsMatchOver());
    EXPECT_TRUE(problems.empty()) << problems.front();
    window->Close();
}
