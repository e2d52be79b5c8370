#pragma once
#include <array>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/core/TypeRegistry.h"
#include "ui/panels/IPanel.h"
#include "ui/panels/PanelFade.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class ChestReward;

namespace Velmaro::Scripts::UI {

class LuckyChestCell;

// Nine closed chests after a level finished with three keys. A key opens one chest and pays
// its coins; with the keys spent, a rewarded ad gives three more, twice a visit, and after the
// second the best price shown on top lies behind one of the chests still closed. Leaves to the
// end-of-level panel.
class LuckyChests : public engine::Component, public IPanel {
public:
    static constexpr int CHEST_COUNT = 9;
    static constexpr int MAX_TURN = 2;

    static void Reflect(engine::TypeBuilder<LuckyChests>& t);

    std::vector<engine::Ref<LuckyChestCell>> luckyChestCells;
    std::vector<engine::Ref<::ChestReward>> chestRewards;
    engine::Ref<engine::Button> getMoreKeysButton;
    engine::Ref<engine::Button> noThanksButton;
    std::vector<engine::Ref<engine::Image>> keyImages;
    engine::Ref<engine::Text> bestPrice;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::CanvasGroup> chestGroup;
    engine::Ref<engine::RectTransform> keysHolder;

    void FadeInOut(bool isFaded) override;
    void SwitchUIInOtherGameMode(Manager::GameplayMode mode) override;
    void RemoveExceedKeys();

    // The button handlers, public for the scene's tests.
    void OnClickGetMoreKeys();
    void OnClickNoThanks();

    int Turn() const { return _turn; }
    int HighestPrice() const { return _highestPrice; }
    int ChestRewardAt(int index) const;
    bool IsOpened(int index) const;
    const std::vector<int>& LockedChests() const { return _lockedChests; }

    static constexpr float FADE_DURATION = 0.3f;
    static constexpr float NEXT_MENU_DELAY = 1.5f;
    static constexpr float NO_THANKS_REVEAL = 1.f;
    static constexpr float KEYS_HOLDER_HIDDEN_Y = 200.f;
    static constexpr float KEYS_HOLDER_SLIDE = 0.15f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChestOpen(int index);
    void SpawnReward(int chestIndex);
    void UpdateKey();
    bool CheckAnyMoreKeys() const;
    void GenerateRewards();
    void OnClickGetMoreKey();
    void ShowNextMenu();
    void RevealNoThanks();
    int Keys() const;

    engine::CancellationToken _token;
    engine::CancellationToken _visitToken;
    PanelFade _fadeTween;
    int _turn = 0;
    int _highestPrice = 0;
    bool _leaving = false;
    bool _adPending = false;
    std::array<int, CHEST_COUNT> _chestRewards{};
    std::array<bool, CHEST_COUNT> _opened{};
    std::array<int, 19> _commonRewards{30, 30, 30, 40, 40,  40,  50,  50,  60, 60,
                                       80, 80, 90, 90, 100, 100, 200, 250, 300};
    std::array<int, 10> _epicReward{1000, 1000, 1000, 1000, 1500, 1500, 1500, 2000, 2000, 3000};
    std::vector<int> _lockedChests;
};

}  // namespace Velmaro::Scripts::UI
