#pragma once
#include "gameplay/database/BallGraphicDatabase.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Velmaro::Scripts::Manager {

class BallSpawnerGameManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<BallSpawnerGameManager>& t);

    engine::Ref<GameEntities::Database::BallGraphicDatabase> ballGraphicDatabase;

    int Life() const { return _life; }
    void SetLife(int value) { _life = value; }
    GameEntities::Database::BallGraphicDatabase* BallGraphicDatabase() const {
        return ballGraphicDatabase.get();
    }

private:
    int _life = 0;
};

}  // namespace Velmaro::Scripts::Manager
