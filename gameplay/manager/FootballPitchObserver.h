#pragma once
#include "gameplay/database/SkyboxDatabase.h"
#include "gameplay/levels/BaseLevelObserver.h"
#include "gameplay/manager/FootballParty.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Skybox.h"
#include "platform/rx/Event.h"

namespace Velmaro::Scripts::GameEntities::Levels {

// Keeps the score of the football battle from the goals' messages. Blue is the player. The
// first side to WINNING_SCORE ends the match, once; a goal counts only while a round is open,
// so a football left in the net or pushed about in it scores once.
class FootballPitchObserver : public BaseLevelObserver {
public:
    static constexpr int WINNING_SCORE = 3;
    static constexpr const char* SKYBOX_KEY = "_skybox";

    static void Reflect(engine::TypeBuilder<FootballPitchObserver>& t);

    engine::Ref<engine::Skybox> skybox;
    engine::Ref<Database::SkyboxDatabase> skyboxDatabase;

    // true: the player (Blue) scored.
    engine::Event<bool> OnGoaled;
    // (blue score, red score).
    engine::Event<int, int> OnScored;
    // true: the player (Blue) won.
    engine::Event<bool> OnEndOfMatch;
    engine::Event<> OnRematch;

    int BlueScore() const { return _blueScore; }
    int RedScore() const { return _redScore; }
    bool IsMatchOver() const { return _isMatchOver; }
    bool IsRoundOpen() const { return _isRoundOpen; }

    // The next round has started: goals count again, unless the match is over.
    void OpenRound();
    void Goal(Manager::FootballParty party);

    void Awake() override;

private:
    int _redScore = 0;
    int _blueScore = 0;
    bool _isRoundOpen = true;
    bool _isMatchOver = false;
};

}  // namespace Velmaro::Scripts::GameEntities::Levels
