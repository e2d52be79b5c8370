#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/CommandLine.h"
#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/levelset/TouchDriver.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/LevelGameManager.h"
#include "gameplay/manager/PickUpGameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputRecorder.h"
#include "platform/rx/Disposable.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/AppOpenAds.h"
#include "platform/ui/Button.h"
#include "support/Taps.h"
#include "ui/panels/EndGamePanel.h"
#include "ui/panels/GameplayMenu.h"
#include "ui/panels/GiftPanel.h"
#include "ui/panels/LuckyChestCell.h"
#include "ui/panels/LuckyChests.h"
#include "ui/panels/StartMenu.h"
#include "ui/panels/UIManager.h"

// A test player of the whole game as the binary boots it: the game is started with GameRun on
// a data folder, stepped one headless frame at a time, and every frame's time and touches are
// recorded (--record), so the binary can replay the very same session from the file.
class SessionPlayer {
public:
    using GameManager = Velmaro::Scripts::Manager::GameManager;
    using LevelGameManager = Velmaro::Scripts::Manager::LevelGameManager;
    using BallSpawner = Velmaro::Scripts::Manager::BallSpawnerGameManager;
    using Wallet = Velmaro::Scripts::Manager::PickUpGameManager;
    using BaseLevel = Velmaro::Scripts::GameEntities::Levels::BaseLevel;
    using BallController = Velmaro::Scripts::GameEntities::Player::BallController;
    using Hub = Velmaro::Scripts::UI::UIManager;

    // -1 when the game runs; else the exit code its start gave.
    int Start(const std::filesystem::path& dataDir, const std::filesystem::path& record) {
        CommandLine cmd;
        cmd.headless = true;
        cmd.dataDir = dataDir.string();
        cmd.record = record.string();
        return run_.Start(cmd);
    }
    // Closes the recording, so the file is whole.
    void StopRecording() { engine::InputRecorder::Stop(); }

    void Step() { run_.Step(); }
    void Seconds(float s) {
        for (int i = static_cast<int>(s * 60.f + 0.5f); i > 0; --i)
            Step();
    }
    // Steps until pred holds, at most maxSeconds of game time; false on time out.
    bool Until(const std::function<bool()>& pred, float maxSeconds = 30.f) {
        for (int i = static_cast<int>(maxSeconds * 60.f); i > 0; --i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    int64_t frames() const { return run_.frame(); }

    // A finger down and up on the middle of the object's rectangle as drawn.
    bool Tap(const engine::GameObject* go) {
        return TapRect(go, [this] { Step(); });
    }
    // Waits until the button is shown and can be pressed, then taps it.
    bool TapWhenReady(engine::Button* button, float maxSeconds = 30.f) {
        if (!button) return false;
        if (!Until([&] { return Usable(button); }, maxSeconds)) return false;
        return Tap(button->gameObject());
    }
    static bool Usable(const engine::Button* b) {
        return b && b->gameObject()->activeInHierarchy() && b->interactable && !AdShowing();
    }
    static bool Shown(const engine::Component* c) {
        return c && c->gameObject()->activeInHierarchy();
    }
    // A full-screen ad covers the game (on the headless host it closes itself when its time
    // is up, as the stand-in SDK's ads do).
    static bool AdShowing() {
        // Looked up, never made: a service the game has not made yet stays unmade.
        engine::Engine& e = engine::Engine::Get();
        auto* appOpen = e.FindService<engine::AppOpenAds>();
        auto* ads = e.FindService<engine::AdMediation>();
        return (appOpen && appOpen->IsShowingAd()) || (ads && ads->fullScreenView().IsShowing());
    }

    static bool AppOpenAdShowing() {
        auto* appOpen = engine::Engine::Get().FindService<engine::AppOpenAds>();
        return appOpen && appOpen->IsShowingAd();
    }

    GameManager* Gm() const { return GameManager::Instance(); }
    Hub* Ui() const { return Gm() ? Gm()->UIManager() : nullptr; }
    LevelGameManager* Chain() const { return Gm() ? Gm()->LevelGameManager() : nullptr; }
    BallSpawner* Spawner() const { return Gm() ? Gm()->BallSpawnerGameManager() : nullptr; }
    Wallet* Purse() const { return Gm() ? Gm()->PickUpGameManager() : nullptr; }
    engine::GameObject* Object(const std::string& name) const {
        return engine::Engine::Get().Find(name);
    }

    enum class Roll { Finished, OutOfBalls, TimedOut };
    // Steers the ball along the current level by touch until the finish gate, the no-ball
    // panel or the time limit.
    Roll RollToTheGate(float limitSeconds = 240.f) {
        TouchDriver& touch = RouteOfTheLevel();
        int completed = 0, falls = 0, attempt = 0;
        engine::Disposable a =
            BallController::OnLevelComplete().Subscribe([&completed](const bool&) { ++completed; });
        engine::Disposable b =
            BallController::OnFallen().Subscribe([&falls](const bool&) { ++falls; });
        engine::VirtualCamera* camera = Gm()->CameraGameController()->FollowCamera();
        Roll result = Roll::TimedOut;
        for (int i = static_cast<int>(limitSeconds * 60.f); i > 0; --i) {
            if (completed > 0) {
                result = Roll::Finished;
                break;
            }
            if (NoBallPanelShown()) {
                result = Roll::OutOfBalls;
                break;
            }
            if (falls != attempt) touch.SetAttempt(attempt = falls);
            touch.Drive(Spawner()->CurrentBall(), camera, engine::Time::time());
            Step();
        }
        touch.Lift();
        Step();
        a.Dispose();
        b.Dispose();
        return result;
    }
    // Rolls the ball along the course and, where a piece has no rails, drags it over the
    // side: ball after ball, until the spare balls are spent and the no-ball panel shows.
    bool SpendEveryBall(float limitSeconds = 300.f) {
        std::vector<engine::Vector3> open;  // the middles of the pieces without rails
        if (engine::Transform* course = Chain()->CurrentLevelMap()->transform()->Find("Course"))
            for (engine::Transform* piece : course->children())
                if (!piece->Find("RailL"))
                    if (engine::Transform* tile = piece->Find("Tile"))
                        open.push_back(tile->position());
        TouchDriver& touch = RouteOfTheLevel();
        engine::VirtualCamera* camera = Gm()->CameraGameController()->FollowCamera();
        engine::Vector2 finger(0.f);
        bool pushing = false;
        for (int i = static_cast<int>(limitSeconds * 60.f); i > 0 && !NoBallPanelShown(); --i) {
            BallController* ball = Spawner()->CurrentBall();
            const bool steerable = ball && ball->IsPhysicActive();
            bool overOpen = false;
            if (steerable)
                for (const engine::Vector3& at : open) {
                    engine::Vector3 d = ball->transform()->position() - at;
                    d.y = 0.f;
                    overOpen |= engine::Magnitude(d) < 2.f;
                }
            if (pushing) {
                finger.x += 45.f;
                if (!steerable || finger.x > 500.f) {
                    engine::Input::InjectTouchUp(0, finger);
                    pushing = false;
                } else {
                    engine::Input::InjectTouchMove(0, finger);
                }
            } else if (overOpen) {
                touch.Lift();
                finger = {45.f, 480.f};
                engine::Input::InjectTouchDown(0, finger);
                pushing = true;
            } else {
                touch.Drive(ball, camera, engine::Time::time());
            }
            Step();
        }
        if (pushing) engine::Input::InjectTouchUp(0, finger);
        touch.Lift();
        Step();
        return NoBallPanelShown();
    }
    // What the player answers on the end-of-level panel.
    enum class EndChoice { NoThanks, Multiply };
    // After the finish gate: the end panel answered with choice, the lucky chests opened with
    // every key, the gift box opened when full (else no thanks), until the start menu's tap to
    // play can be pressed. What was seen is counted in the stats.
    struct AfterLevel {
        int endPanels = 0, multiplied = 0, chestsOpened = 0, giftsOpened = 0, giftsDeclined = 0;
    };
    // beforeTap sees each button just before it is tapped, with the screen as the player sees it.
    bool ThroughTheEndPanels(EndChoice choice, AfterLevel& seen, float limitSeconds = 60.f,
                             const std::function<void(engine::Button*)>& beforeTap = {}) {
        auto* ui = Ui();
        auto* end = ui->EndgameMenu();
        auto* gift = ui->GiftMenu();
        auto* chests = ui->LuckyChests();
        for (int i = static_cast<int>(limitSeconds * 60.f); i > 0; --i) {
            if (Shown(ui->StartMenu()) && Usable(ui->StartMenu()->CheckSwipeButton())) return true;
            engine::Button* tap = nullptr;
            if (Shown(end)) {
                tap = choice == EndChoice::Multiply ? end->getMultipliedCoin.get()
                                                    : end->noThanksButton.get();
                if (Usable(tap))
                    (choice == EndChoice::Multiply ? seen.multiplied : seen.endPanels)++;
            } else if (Shown(chests)) {
                for (size_t c = 0; c < chests->luckyChestCells.size() && !tap; ++c)
                    if (!chests->IsOpened(static_cast<int>(c)) && Purse()->CollectedKeys() > 0 &&
                        Usable(chests->luckyChestCells[c]->chestButton.get()))
                        tap = chests->luckyChestCells[c]->chestButton.get();
                if (tap) {
                    ++seen.chestsOpened;
                } else if (Purse()->CollectedKeys() == 0) {
                    tap = chests->noThanksButton.get();
                }
            } else if (Shown(gift)) {
                if (Usable(gift->openGift.get())) {
                    tap = gift->openGift.get();
                    ++seen.giftsOpened;
                } else if (Usable(gift->noThanksButton.get())) {
                    tap = gift->noThanksButton.get();
                    ++seen.giftsDeclined;
                }
            }
            if (tap && Usable(tap)) {
                if (beforeTap) beforeTap(tap);
                Tap(tap->gameObject());
                Seconds(0.5f);  // the panel's own animation answers the tap
            } else {
                Step();
            }
        }
        return false;
    }
    bool TapToPlay() { return TapWhenReady(Ui()->StartMenu()->CheckSwipeButton()); }

    bool NoBallPanelShown() const {
        auto* hud = Ui() ? Ui()->GameplayMenu() : nullptr;
        return hud && hud->haveNoBallPanel && hud->haveNoBallPanel->activeInHierarchy();
    }

private:
    // The touch driver of the current level. A level's moving platforms are read while it
    // still stands unplayed: the next level's route is taken before it turns live, and kept
    // for a second try of the same level.
    TouchDriver& RouteOfTheLevel() {
        BaseLevel* level = Chain()->CurrentLevelMap();
        if (routeLevel_ != level) {
            route_ = nextLevel_ == level && nextRoute_ ? std::move(nextRoute_)
                                                       : std::make_unique<TouchDriver>(level);
            routeLevel_ = level;
            nextLevel_ = Chain()->NextLevelMap();
            nextRoute_ = nextLevel_ ? std::make_unique<TouchDriver>(nextLevel_) : nullptr;
        }
        return *route_;
    }

    GameRun run_;
    std::unique_ptr<TouchDriver> route_, nextRoute_;
    BaseLevel* routeLevel_ = nullptr;
    BaseLevel* nextLevel_ = nullptr;
};
