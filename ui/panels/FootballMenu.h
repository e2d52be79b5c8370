#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace Velmaro::Scripts::GameEntities::Levels {
class FootballPitchObserver;
}
namespace Velmaro::Scripts::Manager {
class BattleManager;
}

namespace Velmaro::Scripts::UI {

// The football battle's overlay: names, scores, the search and ready notices, the scorer after
// each goal and the winner. It works only through the battle's and the score keeper's events,
// subscribed while it is enabled.
class FootballMenu : public engine::Component {
public:
    static constexpr const char* PLAYER_NAME_KEY = "_PlayerName";
    static constexpr const char* SCORED_SUFFIX = " Scored!";

    static void Reflect(engine::TypeBuilder<FootballMenu>& t);

    engine::Ref<GameEntities::Levels::FootballPitchObserver> pitchObserver;
    engine::Ref<Manager::BattleManager> battleManager;
    engine::Ref<engine::GameObject> blurPanel;
    engine::Ref<engine::GameObject> playerRecorder;
    engine::Ref<engine::GameObject> waitingNotice;
    engine::Ref<engine::GameObject> readyNotice;
    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Text> playerNameOnPlayText;
    engine::Ref<engine::Text> opponentNameText;
    engine::Ref<engine::Text> opponentNameOnPlayText;
    engine::Ref<engine::Text> playerNameScoredText;
    engine::Ref<engine::Text> opponentNameScoredText;
    engine::Ref<engine::Text> playerScore;
    engine::Ref<engine::Text> opponentScore;
    engine::Ref<engine::GameObject> playerWin;
    engine::Ref<engine::GameObject> opponentWin;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetPlayerName();
    void ShowScoreResult(bool isPlayerScored);
    void ShowWinner(bool isPlayerWin);
    void UpdateScore(int blueScore, int redScore);
    void SetOpponentName(std::string opponentName);
    void NextRound();
    void ShowOpponentReady();
    void TurnOffReadyNotice();
};

}  // namespace Velmaro::Scripts::UI
