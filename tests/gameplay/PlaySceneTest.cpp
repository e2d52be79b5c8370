/*
 * Opens the project's own "Gameplay" scene in a headless-style fixture and checks what its objects
 * are wired to and how they behave over a number of stepped frames. A test starts with
 * OpenPlayScene, steps until the scene has settled, and then reaches the objects through the
 * GameManager singleton, a tag or a type lookup. The camera tests share one table of purposes and
 * a mapping from purpose to camera, so switching is checked against the controller's own fields.
 * Stored preferences have to be written before the scene is opened, because the sky is picked
 * during start-up. Singletons, pools and layer names outlive a scene, so TearDown resets them
 * between tests.
 */
#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/audio/MusicController.h"
#include "framework/pool/SimplePool.h"
#include "framework/userlog/DayManager.h"
#include "framework/userlog/UserLogTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/database/SkyboxDatabase.h"
#include "gameplay/entities/BallController.h"
#include "gameplay/entities/BallInput.h"
#include "gameplay/levels/PortalCamera.h"
#include "gameplay/manager/CameraGameController.h"
#include "gameplay/manager/CameraManager.h"
#include "gameplay/manager/CameraPurpose.h"
#include "gameplay/manager/GameManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Skybox.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/Transposer.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/EngineFixture.h"
#include "support/GameTypes.h"
#include "ui/panels/UiPanelTypes.h"

using Velmaro::Scripts::GameEntities::Player::BallController;
using Velmaro::Scripts::Manager::CameraGameController;
using Velmaro::Scripts::Manager::CameraPurpose;
using Velmaro::Scripts::Manager::GameManager;

namespace {

// The shipped play scene, opened from the build list the way the game's binary opens it.
class PlaySceneTest : public EngineFixture {
protected:
    // Points the engine's data path at a temporary directory, so what a test stores does not land
    // in a player's real data.
    engine::HostSettings Settings() override {
        engine::HostSettings s;
        s.dataPath = TempDir();
        return s;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        PrepareGameTypes();
        // A fatal failure inside a helper returns from that helper alone; the wrapper makes SetUp
        // stop as well when the project does not load.
        ASSERT_NO_FATAL_FAILURE(LoadShippedProject());
    }
    // The statics released here are shared by the whole test process, so anything left in them
    // would reach the next test. Cameras, pool and startup hooks go before the fixture's own
    // teardown; the layer names are reset after it.
    void TearDown() override {
        CameraManager::Release();
        SimplePool::ClearPool();
        engine::SceneManager::ClearStartupHooks();
        EngineFixture::TearDown();
        engine::LayerMask::ResetNames();
    }

    // Loads "Gameplay"; false (with a failure) when the build list or the file refuses it.
    bool OpenPlayScene() {
        // The index is looked up by name, so reordering the build list does not break these tests.
        const int index = engine::SceneManager::GetBuildIndexByName("Gameplay");
        EXPECT_GE(index, 0) << "the play scene is in the build list";
        std::string error;
        // The short circuit keeps a negative index from reaching StartWith. In that case the error
        // text is still empty, and the expectation above is what explains the failure.
        if (index < 0 || !engine::SceneManager::StartWith(index, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        // A scene that loads without a GameManager also gives false, but adds no failure here; the
        // caller's ASSERT_TRUE reports it.
        return GameManager::Instance() != nullptr;
    }
    // Warnings and errors logged so far.
    std::vector<std::string> Problems() {
        // Keeps the text and drops the level, in logged order, so front() is the earliest problem
        // and usually the cause of later ones.
        std::vector<std::string> out;
        for (auto& [level, line] : logs)
            if (level != engine::LogLevel::Info) out.push_back(line);
        return out;
    }
    // Looked up anew on each call, since a test may open the scene more than once and a kept
    // pointer would belong to the earlier load.
    engine::GameObject* MainCameraObject() { return eng().FindWithTag("MainCamera"); }

    // Maps a purpose to the controller's field directly instead of asking the controller, which
    // gives the switching test an independent view of which camera should be on. A field left
    // unset in the scene comes back as null.
    static engine::VirtualCamera* CameraFor(const CameraGameController& c, CameraPurpose p) {
        switch (p) {
            case CameraPurpose::Follow:
                return c.followCamera.get();
            case CameraPurpose::ChooseBall:
                return c.ballChoosingCamera.get();
            case CameraPurpose::ChooseWorld:
                return c.worldChoosingCameras.get();
            case CameraPurpose::Standby:
                return c.standbyCamera.get();
            case CameraPurpose::EndGame:
                return c.endLevelCamera.get();
            case CameraPurpose::OtherGameplayMode:
                return c.otherFollowCamera.get();
            case CameraPurpose::PreStart:
                return c.preStartCamera.get();
        }
        // Reached when the value matches none of the cases above. A new purpose needs its own
        // case, or it ends here as null.
        return nullptr;
    }
    // Kept by hand beside CameraFor: a purpose missing from this list is simply not tested, with
    // no failure to show it.
    static constexpr CameraPurpose ALL_PURPOSES[] = {
        CameraPurpose::Follow,  CameraPurpose::ChooseBall, CameraPurpose::ChooseWorld,
        CameraPurpose::Standby, CameraPurpose::EndGame,    CameraPurpose::OtherGameplayMode,
        CameraPurpose::PreStart};
};

TEST_F(PlaySceneTest, TheGameManagerComesUpWithEveryReferenceTheSceneSets) {
    ASSERT_TRUE(OpenPlayScene());
    // Enough frames for start-up work that is spread over time to run, so its warnings are in the
    // log before it is read.
    Step(200);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(Problems().empty()) << Problems().front();

    ASSERT_NE(gm->CameraGameController(), nullptr);
    ASSERT_NE(gm->skyboxDatabase.get(), nullptr);
    // The stored-sky cases further down rest on this count: with 7 skies the valid indices are 0
    // to 6, and 7 is the first one past the end.
    EXPECT_EQ(gm->SkyboxCount(), 7);
    EXPECT_GT(gm->BallGraphicCount(), 0);
    EXPECT_NE(gm->levelDatabase.get(), nullptr);
    ASSERT_NE(gm->ballPrefab.get(), nullptr);
    EXPECT_NE(gm->ballPrefab->GetComponent<BallController>(), nullptr) << "the player ball";
    EXPECT_NE(gm->asphaltBallBotPrefab.get(), nullptr);
    EXPECT_NE(gm->raceBaLLBotPrefab.get(), nullptr);
    EXPECT_FLOAT_EQ(gm->endgameDelayDuration, 3.f);
    EXPECT_FALSE(gm->HasPassedFirstLevel);
    // No input has been given in these 200 frames, so the game must still be waiting and not have
    // handed over control.
    EXPECT_FALSE(gm->IsControllable);

    // The containers are scene roots of their own: the chain's levels and the ball stand in
    // theirs, and no special level is out.
    const std::tuple<engine::Transform*, const char*, int> containers[] = {
        {gm->levelContainer.get(), "LevelContainer", 2},
        {gm->specialLevelContainer.get(), "SpecialLevelContainer", 0},
        {gm->ballControllerContainer.get(), "BallControllerContainer", 1}};
    // The counts hold for the settled scene: two levels of the chain, no special level and one
    // ball.
    for (auto [container, name, children] : containers) {
        ASSERT_NE(container, nullptr) << name;
        EXPECT_EQ(container->gameObject()->name(), name);
        EXPECT_EQ(container->childCount(), children) << name;
    }

    // The two skies: the main camera's and the portal camera's, which renders into its texture.
    engine::GameObject* mainCamera = MainCameraObject();
    ASSERT_NE(mainCamera, nullptr);
    EXPECT_EQ(gm->mainCameraOveriderSkybox.get(), mainCamera->GetComponent<engine::Skybox>());
    engine::Skybox* portalSky = gm->secondCameraOverideSkybox.get();
    ASSERT_NE(portalSky, nullptr);
    EXPECT_NE(portalSky, gm->mainCameraOveriderSkybox.get());
    auto* portal = portalSky->gameObject()->GetComponent<PortalCamera>();
    ASSERT_NE(portal, nullptr);
    ASSERT_NE(portal->secondCamera.get(), nullptr);
    EXPECT_EQ(portal->secondCamera->gameObject(), portalSky->gameObject());
    EXPECT_NE(portal->targetTexture.get(), nullptr);
    // Compares the texture objects themselves: the camera has to draw into the very texture the
    // portal holds, since an equal-looking second one would leave the portal's own texture
    // undrawn.
    EXPECT_EQ(portal->secondCamera->targetTexture.get(), portal->targetTexture.get());
    EXPECT_EQ(portalSky->transform()->parent(), mainCamera->transform())
        << "it sees what the main camera sees";
    // Skies are matched by material identity, and one match anywhere in the database is enough;
    // the portal is not tied to a particular index.
    bool portalSkyInDatabase = false;
    for (auto& sky : gm->skyboxDatabase->skyboxes)
        portalSkyInDatabase |= sky.Skybox.get() == portalSky->material.get();
    EXPECT_TRUE(portalSkyInDatabase);

    // Sound: the scene's music controller with its two sources, heard at the main camera.
    MusicController* music = MusicController::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->gameObject()->scene(), engine::SceneManager::GetActiveScene());
    ASSERT_NE(music->musicSource.get(), nullptr);
    ASSERT_NE(music->soundEffectSource.get(), nullptr);
    // Two separate sources are needed because their settings differ: music loops, while the effect
    // source must stay silent until something plays on it.
    EXPECT_NE(music->musicSource.get(), music->soundEffectSource.get());
    EXPECT_NE(music->audioMixer.get(), nullptr);
    EXPECT_TRUE(music->musicSource->loop);
    EXPECT_FALSE(music->soundEffectSource->playOnAwake);
    EXPECT_NE(mainCamera->GetComponent<engine::AudioListener>(), nullptr);

    EXPECT_NE(engine::FindObjectOfType<DayManager>(), nullptr);
}

TEST_F(PlaySceneTest, EveryPurposeHasARegisteredCameraThatTheBrainShowsOnTheMainCamera) {
    ASSERT_TRUE(OpenPlayScene());
    // A single frame on purpose: the start menu soon moves to the standby camera, and the
    // pre-start view has to be seen before that.
    Step();
    CameraGameController* cameras = GameManager::Instance()->CameraGameController();
    ASSERT_NE(cameras, nullptr);
    std::vector<engine::VirtualCamera*> seven;
    for (CameraPurpose p : ALL_PURPOSES) {
        engine::VirtualCamera* c = CameraFor(*cameras, p);
        ASSERT_NE(c, nullptr) << static_cast<int>(p);
        EXPECT_NE(c->GetBody<engine::Transposer>(), nullptr) << static_cast<int>(p);
        EXPECT_NE(c->aim(), nullptr) << static_cast<int>(p);
        // Each camera is compared with those collected before it, so every pair is covered once: 0
        // + 1 + ... + 6 = 21 comparisons for seven cameras.
        for (engine::VirtualCamera* other : seven)
            EXPECT_NE(c, other) << "one camera per purpose";
        seven.push_back(c);
    }

    // The scene opens on the pre-start view; the start menu turns it to its standby view.
    engine::GameObject* mainCamera = MainCameraObject();
    ASSERT_NE(mainCamera, nullptr);
    auto* brain = mainCamera->GetComponent<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    engine::VirtualCamera* preStart = cameras->preStartCamera.get();
    EXPECT_EQ(brain->ActiveVirtualCamera(), preStart);
    // Being the brain's active camera is not enough; the real camera must also have been moved to
    // its place.
    EXPECT_LT(glm::distance(mainCamera->transform()->position(), preStart->transform()->position()),
              1e-4f);
    EXPECT_TRUE(
        StepUntil([&] { return brain->ActiveVirtualCamera() == cameras->StandbyCamera(); }, 60));

    // A switch to one purpose turns every other registered camera off: all seven, PreStart too.
    for (CameraPurpose p : ALL_PURPOSES) {
        // PreStart is left out as a target, yet the inner loop still checks that it is off after
        // each switch.
        if (p == CameraPurpose::PreStart) continue;
        SCOPED_TRACE(static_cast<int>(p));
        // The active flags are checked before any frame runs, so the switch has to take effect
        // within the call. The brain gets one frame to follow. Its choice of camera is what is
        // checked then, not that the view has arrived there.
        cameras->SwitchCamera(p);
        for (CameraPurpose q : ALL_PURPOSES)
            EXPECT_EQ(CameraFor(*cameras, q)->gameObject()->activeSelf(), p == q)
                << static_cast<int>(q);
        Step();
        EXPECT_EQ(brain->ActiveVirtualCamera(), CameraFor(*cameras, p));
    }
}

TEST_F(PlaySceneTest, TheFollowCameraFramesASpawnedBallThatSteersOnTheScenesWorldPointer) {
    ASSERT_TRUE(OpenPlayScene());
    Step(30);  // past the start menu's turn to its standby view
    GameManager* gm = GameManager::Instance();
    engine::GameObject* pointer = eng().Find("WorldPointer");
    ASSERT_NE(pointer, nullptr);

    // The scene's own ball waits on the first level; this test frames a ball of its own.
    for (BallController* standing : eng().FindObjectsOfType<BallController>())
        standing->gameObject()->SetActive(false);
    // What the spawner does with the ball template: a ball under the ball container, given the
    // follow camera and aimed at.
    auto* ball = engine::Instantiate(gm->ballPrefab->GetComponent<BallController>(),
                                     gm->ballControllerContainer.get());
    ASSERT_NE(ball, nullptr);
    ball->transform()->SetPosition({0.f, 0.5f, 20.f});
    CameraGameController* cameras = gm->CameraGameController();
    engine::VirtualCamera* follow = cameras->FollowCamera();
    // Checked ahead of SwitchCamera, while the follow camera has not yet been chosen by this test.
    ASSERT_NE(follow->GetBody<engine::Transposer>(), nullptr)
        << "awake with its body before any switch, so the ball's input can tune it";
    // InitCamera hands over the camera and InitCameraFollow follows it; the checks come after
    // both, when pointer, follower camera and look-at target must agree on this ball.
    ball->InitCamera(follow);
    ASSERT_NE(ball->ballInput.get(), nullptr);
    ball->ballInput->InitCameraFollow();
    EXPECT_EQ(ball->ballInput->worldPointer.get(), pointer->transform());
    EXPECT_EQ(ball->ballInput->followerCamera.get(), follow);
    EXPECT_EQ(follow->lookAt.get(), ball->transform());

    cameras->SwitchCamera(CameraPurpose::Follow);
    engine::GameObject* mainCamera = MainCameraObject();
    auto* brain = mainCamera->GetComponent<engine::CameraBrain>();
    Step();
    EXPECT_TRUE(brain->IsBlending()) << "the view glides from the pre-start camera";
    // The bound of 600 frames turns a blend that does not end into a failure instead of a hang.
    ASSERT_TRUE(StepUntil([&] { return !brain->IsBlending(); }, 600));
    // The end of the blend says the main camera has reached the follow camera; the extra frames
    // let the follow camera itself settle before distances are measured.
    Step(120);

    const engine::Vector3 camPos = mainCamera->transform()->position();
    EXPECT_LT(glm::distance(camPos, follow->transform()->position()), 1e-3f);
    const engine::Vector3 ballPos = ball->transform()->position();
    // The expected length is sqrt(3.5² + 7²), about 7.83, so distances from roughly 7.33 to 8.33
    // pass.
    EXPECT_NEAR(glm::distance(camPos, ballPos), glm::length(engine::Vector3(0.f, 3.5f, 7.f)), 0.5f)
        << "behind and above the ball";
    // Distance alone would also accept a camera in front of the ball; a smaller z puts it behind.
    EXPECT_LT(camPos.z, ballPos.z);
    const engine::Vector3 forward = mainCamera->transform()->forward();
    // Both vectors have unit length, so the dot product is the cosine of the angle between them:
    // above 0.99 means less than about 8 degrees off the ball.
    EXPECT_GT(glm::dot(forward, glm::normalize(ballPos - camPos)), 0.99f) << "looking at it";
}

// One row of the stored-sky test. At most one of storedInt and storedText is set in a row; with
// neither, the key is absent.
struct StoredSkyCase {
    const char* name;
    std::optional<int> storedInt;
    const char* storedText;  // stored under the key instead of an int
    int expected;
};

TEST_F(PlaySceneTest, TheMainCameraShowsTheStoredSkyAndAnUnknownOneFallsBackToTheFirst) {
    // Indices 3 and 6 are in range and come back unchanged. 7, 93517 and -2 fall outside 0 to 6,
    // and "blue" is not a number, so those rows expect index 0, as does the row with nothing
    // stored.
    const StoredSkyCase cases[] = {{"nothing stored", std::nullopt, nullptr, 0},
                                   {"third", 3, nullptr, 3},
                                   {"last", 6, nullptr, 6},
                                   {"past the end", 7, nullptr, 0},
                                   {"garbage number", 93517, nullptr, 0},
                                   {"negative", -2, nullptr, 0},
                                   {"garbage text", std::nullopt, "blue", 0}};
    for (const StoredSkyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row stored; without it the "garbage text" row could still find
        // an earlier number. The new value goes in before the scene opens, so that start-up reads
        // it.
        engine::PlayerPrefs::DeleteAll();
        if (c.storedInt) engine::PlayerPrefs::SetInt("_skybox", *c.storedInt);
        if (c.storedText) engine::PlayerPrefs::SetString("_skybox", c.storedText);
        ASSERT_TRUE(OpenPlayScene());
        Step(2);
        GameManager* gm = GameManager::Instance();
        EXPECT_EQ(gm->SkyboxIndex(), c.expected);
        // The index and the material are checked separately: a right index with a stale material
        // on the camera would still show the wrong sky.
        const auto* expected = gm->skyboxDatabase->GetSkybox(c.expected);
        ASSERT_NE(expected, nullptr);
        auto* sky = MainCameraObject()->GetComponent<engine::Skybox>();
        ASSERT_NE(sky, nullptr);
        EXPECT_EQ(sky->material.get(), expected->Skybox.get())
            << "shows " << (sky->material ? sky->material->name() : "none");
        // Reading it rewrites nothing.
        if (c.storedInt) {
            // The default -99 appears in no row, so a deleted key cannot pass for the stored
            // number. An out-of-range value such as 7 must remain 7, although index 0 is shown.
            EXPECT_EQ(engine::PlayerPrefs::GetInt("_skybox", -99), *c.storedInt);
        }
        if (c.storedText) {
            EXPECT_EQ(engine::PlayerPrefs::GetString("_skybox", "?"), c.storedText);
        }
        if (!c.storedInt && !c.storedText) {
            // Falling back to the first sky must not save that choice: the key stays absent.
            EXPECT_FALSE(engine::PlayerPrefs::HasKey("_skybox"));
        }
    }
}

TEST_F(PlaySceneTest, TheCanvasRootHasItsSafeAreaAndTwoHiddenDimmingBackgrounds) {
    ASSERT_TRUE(OpenPlayScene());
    Step();
    auto* canvas = engine::FindObjectOfType<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    auto* scaler = canvas->gameObject()->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode, engine::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution, engine::Vector2(1080.f, 1920.f));
    // With the width matched, the layout is 1080 units across on any screen, and the visible
    // height in units varies with the aspect ratio.
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.f) << "matches the width";

    engine::Transform* root = canvas->transform();
    for (const char* name : {"SafeArea", "FadeBackground", "SecondFadeBackground"}) {
        SCOPED_TRACE(name);
        engine::Transform* child = root->Find(name);
        ASSERT_NE(child, nullptr);
        auto* rect = child->gameObject()->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.f, 0.f)) << "full screen";
        EXPECT_EQ(rect->anchorMax(), engine::Vector2(1.f, 1.f));
        // Wrapped in std::string to compare the characters; comparing two char pointers would
        // compare addresses.
        const bool background = std::string(name) != "SafeArea";
        // Reads the object's own flag, so the backgrounds must be switched off themselves, and the
        // safe area must be on from the start.
        EXPECT_EQ(child->gameObject()->activeSelf(), !background);
        if (background) {
            auto* image = child->gameObject()->GetComponent<engine::Image>();
            ASSERT_NE(image, nullptr);
            // The kit's dimming sprites are translucent themselves.
            ASSERT_TRUE(image->sprite);
            // The tint's alpha multiplies with the sprite's own, so a low value here would make
            // the dimming too faint to notice.
            EXPECT_GT(image->color.a, 0.3f) << "dims what is behind it";
            EXPECT_TRUE(image->raycastTarget) << "keeps touches off the play behind it";
        }
    }
    // The dims sit behind whatever goes under the safe area.
    EXPECT_EQ(root->GetChild(root->childCount() - 1)->gameObject()->name(), "SafeArea");
}

}  // namespace
