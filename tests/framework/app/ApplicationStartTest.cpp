/*
 * Runs the real start-up hook against a small two-scene build written to a scratch folder. SetUp
 * registers the component types, moves the resource root, writes the files and only then loads the
 * build list, which reads them; StartWith then runs the hook and loads the first scene. The tests
 * look at what start-up leaves behind: services that survive scene changes, one ads client, and
 * the console switched off unless KeepLogOn is set. Root, hooks and log switch are static, so
 * TearDown puts them into a known state again.
 */
#include <fstream>

#include "framework/ads/AdmobAppOpenService.h"
#include "framework/ads/AdsTypes.h"
#include "framework/ads/MaxAdsClient.h"
#include "framework/app/ApplicationStart.h"
#include "framework/config/FirebaseService.h"
#include "framework/userlog/UserLogTypes.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneManager.h"
#include "platform/sdk/AttributionStarter.h"
#include "support/EngineFixture.h"

using namespace engine;
using Brastel::Scripts::Business::Context::AdsClient::MaxAdsClient;

namespace {

class ApplicationStartTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterUserLogTypes();
        RegisterAdsTypes();
        oldRoot_ = Resources::Root();
        Resources::SetRoot(TempDir());
        std::ofstream(TempDir() + "/build.json") << R"({"scenes": ["scenes/A", "scenes/B"]})";
        std::filesystem::create_directories(TempDir() + "/scenes");
        std::ofstream(TempDir() + "/scenes/A.json") << R"({"objects": [{"name": "a"}]})";
        std::ofstream(TempDir() + "/scenes/B.json") << R"({"objects": [{"name": "b"}]})";
        std::string error;
        ASSERT_TRUE(SceneManager::LoadBuildList(error)) << error;
        // Hooks are static too; clearing them first means that start-up runs exactly once per
        // test, whatever ran earlier.
        SceneManager::ClearStartupHooks();
        SceneManager::AddStartupHook(&ApplicationStart::OnStartBeforeSceneLoad);
    }
    void TearDown() override {
        SceneManager::ClearStartupHooks();
        Resources::SetRoot(oldRoot_);
        EngineFixture::TearDown();
        Debug::SetLogEnabled(false);
    }
    std::string oldRoot_;
};

TEST_F(ApplicationStartTest, ServicesExistBeforeTheFirstSceneAndTheAdsClientWithIt) {
    // Switched on first, so that finding it off afterwards shows start-up did it.
    Debug::SetLogEnabled(true);
    ApplicationStart::KeepLogOn = false;
    std::string error;
    ASSERT_TRUE(SceneManager::StartWith(0, error)) << error;
    EXPECT_FALSE(Debug::logEnabled()) << "the console goes quiet at start-up";
    for (const char* name :
         {"FirebaseService", "AdsClient.Admob.AdmobAppOpenService", "engine.AttributionStarter"}) {
        GameObject* go = eng().Find(name);
        ASSERT_NE(go, nullptr) << name;
        // Objects in this scene outlive a scene load, which the services need because loading B
        // replaces A.
        EXPECT_EQ(go->scene(), eng().dontDestroyScene()) << name;
    }
    EXPECT_NE(eng().Find("FirebaseService")->GetComponent<FirebaseService>(), nullptr);
    auto* starter = eng().Find("engine.AttributionStarter")->GetComponent<AttributionStarter>();
    EXPECT_TRUE(starter->getConversionData);
    EXPECT_FALSE(starter->appId.empty());
    auto clients = eng().FindObjectsOfType<MaxAdsClient>();
    EXPECT_EQ(clients.size(), 1u) << "the first scene's load makes the ads client";

    SceneManager::LoadScene("B");
    // The swap does not happen inside LoadScene; two frames are enough to complete it.
    Step(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    EXPECT_EQ(eng().FindObjectsOfType<MaxAdsClient>().size(), 1u) << "later loads reuse it";
    EXPECT_EQ(eng().FindObjectsOfType<AdsClient::Admob::AdmobAppOpenService>().size(), 1u);
    // The start-up installed one low-memory handler: each warning asks for one unload.
    EXPECT_EQ(LogCount("Resources: nothing to unload"), 0);
    // Two warnings give two messages; a second handler, say one added by the later scene load,
    // would make it four.
    eng().RaiseLowMemory();
    eng().RaiseLowMemory();
    EXPECT_EQ(LogCount("Resources: nothing to unload"), 2);
}

TEST_F(ApplicationStartTest, DiagnosisKeepsTheConsoleOn) {
    Debug::SetLogEnabled(true);
    ApplicationStart::KeepLogOn = true;
    std::string error;
    ASSERT_TRUE(SceneManager::StartWith(0, error)) << error;
    EXPECT_TRUE(Debug::logEnabled());
    // The flag is static, so it is set back for the tests that follow.
    ApplicationStart::KeepLogOn = false;
}

}  // namespace
