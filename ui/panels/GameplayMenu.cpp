/*
 * Drives the in-level display and turns its button clicks into calls on GameManager. Read-outs
 * come in through the Set and Update methods, which write straight to the widgets and keep no copy
 * of the values. Pausing swaps the HUD for its pause panel; OnContinue and OnBack both end the
 * pause, and OnBack then goes on to the start menu. Refill and play again pass through an ad class
 * first and act in its callback. Unset widgets and a null GameManager are passed over.
 */
#include "ui/panels/GameplayMenu.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "framework/userlog/Analytics.h"
#include "framework/userlog/TimeManager.h"
#include "gameplay/entities/BallGraphics.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/LevelGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/effects/CheckPointBallSpawner.h"
#include "ui/panels/ActiveBackground.h"
#include "ui/panels/InterstitialButton.h"
#include "ui/panels/PickUpPanel.h"
#include "ui/panels/RewardedAdButton.h"
#include "ui/panels/UIManager.h"

namespace Velmaro::Scripts::UI {

namespace {

constexpr float FADE_DURATION = 0.1f;
constexpr const char* REFILL_PLACEMENT = "GetMoreLifes";
constexpr const char* PLAY_AGAIN_PLACEMENT = "PlayAgain";

void Publish(BackgroundType type, bool active) {
    engine::MessageBroker::Default().Publish(ActiveBackground{type, active});
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* o = go.get()) o->SetActive(active);
}

// Slot i of a list the editor may have left shorter than the other, or with holes.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    // A negative index, one past the end and an empty slot all give null, so callers need a single
    // test.
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<size_t>(i)].get();
}

}  // namespace

void GameplayMenu::Reflect(engine::TypeBuilder<GameplayMenu>& t) {
    t.Field("ballLifes", &GameplayMenu::ballLifes)
        .Field("missedBalls", &GameplayMenu::missedBalls)
        .Field("levelText", &GameplayMenu::levelText)
        .Field("progressBar", &GameplayMenu::progressBar)
        .Field("backButton", &GameplayMenu::backButton)
        .Field("pauseButton", &GameplayMenu::pauseButton)
        .Field("continueButton", &GameplayMenu::continueButton)
        .Field("refillButton", &GameplayMenu::refillButton)
        .Field("playAgainButton", &GameplayMenu::playAgainButton)
        .Field("pausePanel", &GameplayMenu::pausePanel)
        .Field("haveNoBallPanel", &GameplayMenu::haveNoBallPanel)
        .Field("group", &GameplayMenu::group)
        .Field("ballGraphicDatabase", &GameplayMenu::ballGraphicDatabase)
        .Field("ballLifesUI", &GameplayMenu::ballLifesUI)
        .Field("ballSpawner", &GameplayMenu::ballSpawner);
}

void GameplayMenu::Awake() {
    if (engine::Button* b = pauseButton.get()) b->onClick.AddListener([this] { OnPause(); });
    if (engine::Button* b = continueButton.get()) b->onClick.AddListener([this] { OnContinue(); });
    if (engine::Button* b = backButton.get()) b->onClick.AddListener([this] { OnBack(); });
    if (engine::Button* b = refillButton.get())
        b->onClick.AddListener([this] {
            // The refill happens in the ad's callback, not in the click. The callback goes through
            // a Ref, so it does nothing if the HUD can no longer be reached by then.
            engine::Ref<GameplayMenu> self(this);
            RewardedAdButton::Click(this, REFILL_PLACEMENT, [self] {
                if (GameplayMenu* hud = self.get()) hud->OnClickRefill();
            });
        });
    if (engine::Button* b = playAgainButton.get())
        b->onClick.AddListener([this] {
            InterstitialButton::Click(PLAY_AGAIN_PLACEMENT, [this] { OnClickPlayAgain(); });
        });
}

void GameplayMenu::OnDestroy() {
    _fade.Kill();
}

void GameplayMenu::FadeInOut(bool isFaded) {
    _fade.Play(group.get(), isFaded, FADE_DURATION, gameObject());
}

void GameplayMenu::SwitchUIInOtherGameMode(Manager::GameplayMode) {}

// Ratios outside the range are pinned: 1.3 fills the bar as 1 and -0.2 as 0. NaN has a test of its
// own because std::clamp works by comparisons, which NaN always fails.
void GameplayMenu::SetProgress(float percentage) {
    // A non-finite ratio (no level length) would poison the fill; it reads as no progress.
    if (engine::Image* bar = progressBar.get())
        bar->SetFillAmount(std::isnan(percentage) ? 0.f : std::clamp(percentage, 0.f, 1.f));
}

// Each slot shows either its ball or its missed mark. With three slots and ballLife 2, slots 0 and
// 1 show balls and slot 2 shows the mark; 0 or less marks every slot, and a count above the list's
// size shows every ball. ballLifes sets the length of the loop, and missedBalls may be shorter.
void GameplayMenu::UpdateBall(int ballLife) {
    for (size_t i = 0; i < ballLifes.size(); ++i) {
        const bool has = static_cast<int>(i) < ballLife;
        SetActive(ballLifes[i], has);
        if (i < missedBalls.size()) SetActive(missedBalls[i], !has);
    }
}

// An index without a record, or an unset database, treats the two users differently: the spawner
// is still handed the null record, while the life icons keep the graphic they had.
void GameplayMenu::UpdateBallLifeGraphics(int index) {
    const GameEntities::Database::BallGraphicDatabase* db = ballGraphicDatabase.get();
    const BallGraphicProperty* record = db ? db->GetBallGraphic(index) : nullptr;
    if (::CheckPointBallSpawner* spawner = ballSpawner.get())
        spawner->UpdateBallGraphicsProperty(record);
    if (!record) return;
    for (const auto& model : ballLifesUI)
        if (GameEntities::BallGraphics* g = model.get()) g->InitGraphic(record);
}

void GameplayMenu::UpdateLevel(int level) {
    if (engine::Text* label = levelText.get()) label->SetText("Level " + std::to_string(level + 1));
}

// The result is null when the chosen slot is missing or empty, so callers must test it. Index 2
// gives the second icon's transform, and 0 or 3 the first's.
engine::Transform* GameplayMenu::GetBallLifePoint(int index) const {
    // Counts 1 and 2 land on the second slot, everything else on the first.
    const int slot = index == 1 || index == 2 ? 1 : 0;
    engine::GameObject* icon = At(ballLifes, slot);
    return icon ? icon->transform() : nullptr;
}

void GameplayMenu::ShowHaveNoBall(bool active) {
    engine::GameObject* panel = haveNoBallPanel.get();
    // The old state has to be read before SetActive changes it, since afterwards an opening panel
    // could not be told from one that was already open.
    const bool wasOpen = panel && panel->activeSelf();
    if (panel) panel->SetActive(active);
    // The lose is reported when the panel opens, not when it is put away again.
    if (!active || wasOpen) return;
    Manager::GameManager* gm = Manager::GameManager::Instance();
    Manager::LevelGameManager* levels = gm ? gm->LevelGameManager() : nullptr;
    // Without a level manager the lose is still reported, as level 0.
    Analytics::LogLevelLose(levels ? levels->LastLevelIndex() : 0,
                            TimeManager::GetLoseLevelPlayTime());
}

void GameplayMenu::OnPause() {
    gameObject()->SetActive(false);
    // The scene has no call that opens a plain object, so the HUD opens its pause panel here.
    SetActive(pausePanel, true);
    if (Manager::GameManager* gm = Manager::GameManager::Instance()) gm->PauseResume(true);
    Publish(BackgroundType::Main, true);
}

// Undoes OnPause step by step: HUD on, pause panel off, game resumed, Main background withdrawn. A
// step added to one of the two methods needs its counterpart in the other.
void GameplayMenu::OnContinue() {
    gameObject()->SetActive(true);
    SetActive(pausePanel, false);
    if (Manager::GameManager* gm = Manager::GameManager::Instance()) gm->PauseResume(false);
    Publish(BackgroundType::Main, false);
}

// Leaves the level for the start menu. The pause is lifted first, so the game is not left paused
// behind the menu. Unlike OnContinue, this leaves the HUD's own object as it is, and it switches
// the coins-and-keys bar on before starting its fade.
void GameplayMenu::OnBack() {
    SetActive(pausePanel, false);
    Manager::GameManager* gm = Manager::GameManager::Instance();
    if (gm) gm->PauseResume(false);
    Publish(BackgroundType::Main, false);
    // Closing the pause panel and withdrawing the background need no manager, so they are done
    // before this exit; everything below needs one.
    if (!gm) return;
    gm->PlayAgain(true);
    if (Manager::BallSpawnerGameManager* spawner = gm->BallSpawnerGameManager())
        spawner->KillCurrentBall();
    gm->ShowStartMenu();
    if (UI::UIManager* ui = gm->UIManager())
        if (UI::PickUpPanel* bar = ui->CoinsAndKeys()) {
            bar->gameObject()->SetActive(true);
            bar->FadeInOut(false);
        }
}

void GameplayMenu::OnClickRefill() {
    if (Manager::GameManager* gm = Manager::GameManager::Instance()) gm->Refill();
    SetActive(haveNoBallPanel, false);
    Publish(BackgroundType::Second, false);
}

// Passes false to PlayAgain, where OnBack passes true. The no-ball panel is closed directly rather
// than through ShowHaveNoBall, and the Second background is withdrawn with it, as in
// OnClickRefill.
void GameplayMenu::OnClickPlayAgain() {
    if (Manager::GameManager* gm = Manager::GameManager::Instance()) gm->PlayAgain(false);
    SetActive(haveNoBallPanel, false);
    Publish(BackgroundType::Second, false);
}

}  // namespace Velmaro::Scripts::UI
