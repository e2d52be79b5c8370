#pragma once
#include <string>
#include <vector>

#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/database/SkyboxDatabase.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "ui/panels/BallGraphicData.h"
#include "ui/panels/SkyboxData.h"

namespace engine {
class PrefsBatch;
}

// Which skins and skyboxes the player owns or has unlocked with an ad: one record per database
// entry, in database order, each list kept in the store as a compact JSON array.
class Inventory : public engine::Component {
public:
    static constexpr const char* SKYBOX_DATABASE = "_skyboxesDatabase";
    static constexpr const char* BALL_DATABASE = "_ballsDatabase";

    static void Reflect(engine::TypeBuilder<Inventory>& t);

    engine::Ref<Velmaro::Scripts::GameEntities::Database::BallGraphicDatabase> ballDatabase;
    engine::Ref<Velmaro::Scripts::GameEntities::Database::SkyboxDatabase> skyDatabase;
    std::vector<BallGraphicData> ballsData;
    std::vector<SkyboxData> skyboxsData;
    std::string skyboxJsonData;
    std::string ballJsonData;

    void Awake() override;

    // An index outside the list answers false.
    bool IsBallPurchased(int ballIndex) const;
    bool IsBallUnlocked(int ballIndex) const;
    bool IsSkyboxPurchased(int skyboxIndex) const;
    bool IsSkybosUnlock(int skytIndex) const;

    // Each saves the changed list at once, or into `batch` when given (a purchase commits the
    // list with the coins it cost). An index of the database that the list does not reach yet
    // grows the list with fresh records; one outside the database is refused.
    void PurchaseBall(int ballIndex, engine::PrefsBatch* batch = nullptr);
    void UnlockBall(int ballIndex);
    void PurchaseSkybox(int skyIndex, engine::PrefsBatch* batch = nullptr);
    void UnlockSkybox(int skyIndex);

    void ClearData();

private:
    int BallCount() const;
    int SkyboxCount() const;
    BallGraphicData FreshBall(int index) const;
    SkyboxData FreshSkybox(int index) const;
    void RebuildBalls();
    void RebuildSkyboxes();
    void SaveBalls(engine::PrefsBatch* batch = nullptr);
    void SaveSkyboxes(engine::PrefsBatch* batch = nullptr);
    // The record to change, grown into place when needed; none for an index outside the database.
    BallGraphicData* BallToChange(int index, const char* what);
    SkyboxData* SkyboxToChange(int index, const char* what);
};
