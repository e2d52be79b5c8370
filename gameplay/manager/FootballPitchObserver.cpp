/*
 * Turns goal messages into a score and raises the events that follow from it. Awake subscribes
 * Goal to the broker, Goal closes the round, and OpenRound must be called before the next goal
 * counts.
 */
#include "gameplay/manager/FootballPitchObserver.h"

#include "platform/rx/MessageBroker.h"
#include "platform/storage/PlayerPrefs.h"

namespace Velmaro::Scripts::GameEntities::Levels {

void FootballPitchObserver::Reflect(engine::TypeBuilder<FootballPitchObserver>& t) {
    t.Field("skybox", &FootballPitchObserver::skybox)
        .Field("skyboxDatabase", &FootballPitchObserver::skyboxDatabase);
}

void FootballPitchObserver::Awake() {
    BaseLevelObserver::Awake();
    engine::MessageBroker::Default()
        .Receive<Manager::FootballParty>()
        .Subscribe([this](const Manager::FootballParty& party) { Goal(party); })
        .AddTo(this);
    // If no sky is found for the saved index, the current material stays.
    if (engine::Skybox* sky = skybox.get(); sky && skyboxDatabase)
        if (const Database::SkyboxProperty* stored =
                skyboxDatabase->GetSkybox(engine::PlayerPrefs::GetInt(SKYBOX_KEY, 0)))
            sky->SetMaterial(stored->Skybox.get());
}

void FootballPitchObserver::OpenRound() {
    if (!_isMatchOver) _isRoundOpen = true;
}

void FootballPitchObserver::Goal(Manager::FootballParty party) {
    if (!_isRoundOpen || _isMatchOver) return;
    // Closed before the events fire, so a goal published from one of their handlers is not counted
    // in the same round.
    _isRoundOpen = false;
    const bool isBlue = party == Manager::FootballParty::Blue;
    if (isBlue)
        ++_blueScore;
    else
        ++_redScore;
    OnGoaled.Invoke(isBlue);
    OnScored.Invoke(_blueScore, _redScore);
    // At 2:1 a Blue goal makes 3:1 and sends true; at 1:1 it makes 2:1 and asks for a rematch.
    if (_blueScore >= WINNING_SCORE || _redScore >= WINNING_SCORE) {
        _isMatchOver = true;
        OnEndOfMatch.Invoke(_blueScore >= WINNING_SCORE);
    } else {
        OnRematch.Invoke();
    }
}

}  // namespace Velmaro::Scripts::GameEntities::Levels
