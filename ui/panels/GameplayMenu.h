#pragma once
#include <vector>

#include "gameplay/database/BallGraphicDatabase.h"
#include "platform/core/TypeRegistry.h"
#include "ui/panels/IPanel.h"
#include "ui/panels/PanelFade.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Velmaro::Scripts::GameEntities {
class BallGraphics;
}

class CheckPointBallSpawner;

namespace Velmaro::Scripts::UI {

// The in-level HUD: level number, progress bar, one slot per spare ball, pause with continue and
// back, and the no-ball panel with refill (rewarded ad) and play again (interstitial). Holds no
// game state: the standard level observer feeds its read-outs.
class GameplayMenu : public engine::Component, public IPanel {
public:
    static void Reflect(engine::TypeBuilder<GameplayMenu>& t);

    std::vector<engine::Ref<engine::GameObject>> ballLifes;
    std::vector<engine::Ref<engine::GameObject>> missedBalls;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> refillButton;
    engine::Ref<engine::Button> playAgainButton;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> haveNoBallPanel;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<GameEntities::Database::BallGraphicDatabase> ballGraphicDatabase;
    std::vector<engine::Ref<GameEntities::BallGraphics>> ballLifesUI;
    engine::Ref<::CheckPointBallSpawner> ballSpawner;

    void FadeInOut(bool isFaded) override;
    void SwitchUIInOtherGameMode(Manager::GameplayMode mode) override;

    // Fill of the progress bar, clamped to 0..1.
    void SetProgress(float percentage);
    void UpdateBall(int ballLife);
    void UpdateBallLifeGraphics(int index);
    // Shows level + 1.
    void UpdateLevel(int level);
    engine::Transform* GetBallLifePoint(int index) const;
    void ShowHaveNoBall(bool active);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnPause();
    void OnContinue();
    void OnBack();
    void OnClickRefill();
    void OnClickPlayAgain();

    PanelFade _fade;
};

}  // namespace Velmaro::Scripts::UI
