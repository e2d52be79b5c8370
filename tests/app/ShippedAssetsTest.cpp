#include <gtest/gtest.h>

#include "app/Boot.h"
#include "platform/data/AssetCheck.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

class ShippedAssetsTest : public EngineFixture {};

// Every content file that ships loads: scenes, templates and data assets.
TEST_F(ShippedAssetsTest, EveryShippedAssetLoads) {
    RegisterAllTypes();
    std::string error;
    ASSERT_TRUE(engine::ProjectSettings::Load(error)) << error;
    ASSERT_TRUE(engine::SceneManager::LoadBuildList(error)) << error;
    auto problems = engine::AssetCheck::CheckAll();
    for (auto& p : problems)
        ADD_FAILURE() << p;
}

}  // namespace

namespace {

// The shipped build list runs on the headless host: the loading screen hands over to the play
// scene.
TEST_F(ShippedAssetsTest, TheLoadingSceneReachesGameplay) {
    RegisterAllTypes();
    std::string error;
    ASSERT_TRUE(engine::ProjectSettings::Load(error)) << error;
    ASSERT_TRUE(engine::SceneManager::LoadBuildList(error)) << error;
    ASSERT_TRUE(engine::SceneManager::StartWith(0, error)) << error;
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Loading");
    Step(120);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Gameplay");
}

}  // namespace
