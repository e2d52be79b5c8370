/*
 * Draws two different play modes and shows their names on the panel. A draw happens each time the
 * panel is enabled and again on the shuffle button, replacing the stored pair and both labels.
 * Declining hides the panel and opens the start menu.
 */
#include "ui/panels/BonusModePanel.h"

#include "gameplay/manager/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Velmaro::Scripts::UI {

void BonusModePanel::Reflect(engine::TypeBuilder<BonusModePanel>& t) {
    t.Field("shufferButton", &BonusModePanel::shufferButton)
        .Field("firstModeButton", &BonusModePanel::firstModeButton)
        .Field("secondModeButton", &BonusModePanel::secondModeButton)
        .Field("firstModeText", &BonusModePanel::firstModeText)
        .Field("secondModeText", &BonusModePanel::secondModeText)
        .Field("noThankButton", &BonusModePanel::noThankButton);
}

std::pair<BonusModePanel::GameplayMode, BonusModePanel::GameplayMode>
BonusModePanel::ModesFromDraws(int a, int b) {
    // With a and b both 3 the second mode becomes 4. The remainder wraps 7 to 0, keeping the
    // result a valid index for any a from 0 to 7.
    if (b == a) b = (a + 1) % MODE_COUNT;
    return {static_cast<GameplayMode>(a), static_cast<GameplayMode>(b)};
}

const char* BonusModePanel::ModeName(GameplayMode mode) {
    return Manager::GameplayModeName(mode);
}

void BonusModePanel::Awake() {
    engine::Ref<BonusModePanel> self(this);
    // The listeners hold a weak reference, so a click after the panel is gone does nothing.
    if (engine::Button* button = shufferButton.get())
        button->onClick.AddListener([self] {
            if (BonusModePanel* p = self.get()) p->ShufferGameMode();
        });
    // What a chosen mode should start is not decided yet: the two buttons do nothing.
    if (engine::Button* button = firstModeButton.get()) button->onClick.AddListener([] {});
    if (engine::Button* button = secondModeButton.get()) button->onClick.AddListener([] {});
    if (engine::Button* button = noThankButton.get())
        button->onClick.AddListener([self] {
            if (BonusModePanel* p = self.get()) p->ShowNextPanel();
        });
}

void BonusModePanel::OnEnable() {
    ShufferGameMode();
}

void BonusModePanel::ShufferGameMode() {
    // The draws run from 1 to 5; mode 6 can come up only as the second mode, when both draws are
    // 5.
    const int a = engine::Random::Range(1, MODE_COUNT - 2);
    const int b = engine::Random::Range(1, MODE_COUNT - 2);
    const auto [first, second] = ModesFromDraws(a, b);
    firstPlayMode = first;
    secondPlayMode = second;
    if (engine::Text* label = firstModeText.get()) label->SetText(ModeName(first));
    if (engine::Text* label = secondModeText.get()) label->SetText(ModeName(second));
}

void BonusModePanel::ShowNextPanel() {
    gameObject()->SetActive(false);
    // Without a game manager the panel still closes, but no menu follows.
    if (Manager::GameManager* gm = Manager::GameManager::Instance()) gm->ShowStartMenu();
}

}  // namespace Velmaro::Scripts::UI
