#pragma once

#include "gameplay/database/NamesDatabase.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

// Gives the ball on its object a display name from the names database when it is created.
class BallName : public engine::Component {
public:
    // Stands in when no database is set, so a missing one is plain to see.
    static constexpr const char* FALLBACK_NAME = "Your mother's name is ...";

    static void Reflect(engine::TypeBuilder<BallName>& t);

    engine::Ref<Velmaro::Scripts::GameEntities::Database::NamesDatabase> namesDatabase;

    void SetName();

    void Awake() override;
};
