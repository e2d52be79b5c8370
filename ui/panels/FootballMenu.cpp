/*
 * Shows the state of a football match by turning objects on and off and filling in texts. The
 * player's name is read from stored preferences in Awake; names, scores and results of the match
 * arrive through events of two scene objects, hooked up in OnEnable and let go in OnDisable. The
 * handlers keep no state of their own and only touch the references, skipping those that are
 * unassigned.
 */
#include "ui/panels/FootballMenu.h"

#include "gameplay/manager/BattleManager.h"
#include "gameplay/manager/FootballPitchObserver.h"
#include "platform/storage/PlayerPrefs.h"

namespace Velmaro::Scripts::UI {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) go->SetActive(active);
}
void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}
}  // namespace

void FootballMenu::Reflect(engine::TypeBuilder<FootballMenu>& t) {
    t.Field("pitchObserver", &FootballMenu::pitchObserver)
        .Field("battleManager", &FootballMenu::battleManager)
        .Field("blurPanel", &FootballMenu::blurPanel)
        .Field("playerRecorder", &FootballMenu::playerRecorder)
        .Field("waitingNotice", &FootballMenu::waitingNotice)
        .Field("readyNotice", &FootballMenu::readyNotice)
        .Field("playerNameText", &FootballMenu::playerNameText)
        .Field("playerNameOnPlayText", &FootballMenu::playerNameOnPlayText)
        .Field("opponentNameText", &FootballMenu::opponentNameText)
        .Field("opponentNameOnPlayText", &FootballMenu::opponentNameOnPlayText)
        .Field("playerNameScoredText", &FootballMenu::playerNameScoredText)
        .Field("opponentNameScoredText", &FootballMenu::opponentNameScoredText)
        .Field("playerScore", &FootballMenu::playerScore)
        .Field("opponentScore", &FootballMenu::opponentScore)
        .Field("playerWin", &FootballMenu::playerWin)
        .Field("opponentWin", &FootballMenu::opponentWin);
}

void FootballMenu::Awake() {
    SetPlayerName();
}

// One stored name feeds three labels; the third gets the suffix, so "Blue" reads "Blue Scored!"
// when ShowScoreResult reveals it.
void FootballMenu::SetPlayerName() {
    const std::string name = engine::PlayerPrefs::GetString(PLAYER_NAME_KEY, "");
    Write(playerNameText, name);
    Write(playerNameOnPlayText, name);
    Write(playerNameScoredText, name + SCORED_SUFFIX);
}

// Each Add here has its Remove in OnDisable with the same object and method. A new event needs
// both lines, or its handler would stay subscribed after the overlay is disabled.
void FootballMenu::OnEnable() {
    if (auto* observer = pitchObserver.get()) {
        observer->OnGoaled.Add(this, &FootballMenu::ShowScoreResult);
        observer->OnEndOfMatch.Add(this, &FootballMenu::ShowWinner);
        observer->OnScored.Add(this, &FootballMenu::UpdateScore);
    }
    if (auto* battle = battleManager.get()) {
        battle->OnSetOpponentName.Add(this, &FootballMenu::SetOpponentName);
        battle->OnRematch.Add(this, &FootballMenu::NextRound);
        battle->OnOpponentReady.Add(this, &FootballMenu::ShowOpponentReady);
        battle->OnMatchReady.Add(this, &FootballMenu::TurnOffReadyNotice);
    }
}

void FootballMenu::OnDisable() {
    if (auto* observer = pitchObserver.get()) {
        observer->OnGoaled.Remove(this, &FootballMenu::ShowScoreResult);
        observer->OnEndOfMatch.Remove(this, &FootballMenu::ShowWinner);
        observer->OnScored.Remove(this, &FootballMenu::UpdateScore);
    }
    if (auto* battle = battleManager.get()) {
        battle->OnSetOpponentName.Remove(this, &FootballMenu::SetOpponentName);
        battle->OnRematch.Remove(this, &FootballMenu::NextRound);
        battle->OnOpponentReady.Remove(this, &FootballMenu::ShowOpponentReady);
        battle->OnMatchReady.Remove(this, &FootballMenu::TurnOffReadyNotice);
    }
}

// Toggles only the two caption objects; their texts come from SetPlayerName and SetOpponentName.
void FootballMenu::ShowScoreResult(bool isPlayerScored) {
    if (engine::Text* mine = playerNameScoredText.get())
        mine->gameObject()->SetActive(isPlayerScored);
    if (engine::Text* theirs = opponentNameScoredText.get())
        theirs->gameObject()->SetActive(!isPlayerScored);
}

void FootballMenu::ShowWinner(bool isPlayerWin) {
    Show(playerWin, isPlayerWin);
    Show(opponentWin, !isPlayerWin);
}

// Blue is the player's side and red the opponent's: a call with (2, 1) writes 2 to playerScore and
// 1 to opponentScore.
void FootballMenu::UpdateScore(int blueScore, int redScore) {
    Write(playerScore, std::to_string(blueScore));
    Write(opponentScore, std::to_string(redScore));
}

// Until this event comes, the opponent labels keep the text they had; a later call replaces all
// three.
void FootballMenu::SetOpponentName(std::string opponentName) {
    Write(opponentNameText, opponentName);
    Write(opponentNameOnPlayText, opponentName);
    Write(opponentNameScoredText, opponentName + SCORED_SUFFIX);
}

// Hides the scorer captions whichever side they belong to; the score labels are left as they are
// and change only through UpdateScore.
void FootballMenu::NextRound() {
    if (engine::Text* mine = playerNameScoredText.get()) mine->gameObject()->SetActive(false);
    if (engine::Text* theirs = opponentNameScoredText.get()) theirs->gameObject()->SetActive(false);
}

// First of two steps: the ready notice replaces the waiting one here and stays until OnMatchReady
// calls TurnOffReadyNotice.
void FootballMenu::ShowOpponentReady() {
    Show(waitingNotice, false);
    Show(readyNotice, true);
}

// Takes off the blur together with the notice and shows playerRecorder. waitingNotice is not
// touched here; hiding it is the job of ShowOpponentReady.
void FootballMenu::TurnOffReadyNotice() {
    Show(readyNotice, false);
    Show(blurPanel, false);
    Show(playerRecorder, true);
}

}  // namespace Velmaro::Scripts::UI
