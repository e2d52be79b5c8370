/*
 * Exercises a process-wide camera registry that turns the chosen camera on and the other
 * registered ones off, then the component that maps a purpose to a camera and switches through
 * that registry. The tests read results from each camera object's active flag and from the
 * registry's active camera. Registration decides what a switch may touch, so several cases turn a
 * camera on by hand and see whether the next switch turns it off again.
 */
#include <string>
#include <vector>

#include "gameplay/GameplayTypes.h"
#include "gameplay/manager/CameraGameController.h"
#include "gameplay/manager/CameraManager.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

using Velmaro::Scripts::Manager::CameraGameController;
using Velmaro::Scripts::Manager::CameraPurpose;

namespace {

class CameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameplayTypes();
        // The registry is process-wide; start each case from an empty one.
        CameraManager::Release();
    }
    // The camera lands in whichever scene is active at the time, which the unloading test relies
    // on.
    engine::VirtualCamera* Cam(const std::string& name) {
        return eng().CreateGameObject(name)->AddComponent<engine::VirtualCamera>();
    }
    // Reads the object's own flag; the component's enabled state is separate and is checked only
    // where both matter.
    static bool Live(engine::VirtualCamera* c) { return c->gameObject()->activeSelf(); }
};

TEST_F(CameraTest, SwitchSkipsADestroyedEntryAndRunsBothCallbacksInOrder) {
    engine::VirtualCamera* a = Cam("A");
    engine::VirtualCamera* b = Cam("B");
    engine::VirtualCamera* c = Cam("C");
    for (auto* cam : {a, b, c})
        CameraManager::Register(cam);
    // The camera is destroyed while still registered, leaving a dead entry between two live ones
    // for the switch to step over.
    engine::Destroy(b->gameObject());
    Step();

    a->gameObject()->SetActive(false);
    std::vector<std::string> calls;
    // Each callback records a camera's state at the moment it runs. "begin:off" shows the target
    // not yet turned on, and "end:off" shows the other camera already turned off.
    CameraManager::SwitchCamera(
        a, [&] { calls.push_back(std::string("begin:") + (Live(a) ? "on" : "off")); },
        [&] { calls.push_back(std::string("end:") + (Live(c) ? "on" : "off")); });
    EXPECT_EQ(calls, (std::vector<std::string>{"begin:off", "end:off"}));
    EXPECT_TRUE(Live(a));
    EXPECT_FALSE(Live(c));
    EXPECT_EQ(CameraManager::ActiveVirtualCamera(), a);
    EXPECT_TRUE(CameraManager::IsVirtualCameraActive(a));
    EXPECT_FALSE(CameraManager::IsVirtualCameraActive(c));
}

TEST_F(CameraTest, CamerasOfAnUnloadedSceneAreSkipped) {
    engine::Scene* level = eng().CreateScene("level");
    engine::Scene* play = eng().CreateScene("play");
    eng().SetActiveScene(level);
    engine::VirtualCamera* old = Cam("Old");
    CameraManager::Register(old);
    CameraManager::SwitchCamera(old);
    // Changing the active scene first puts the next two cameras outside the one about to be
    // unloaded.
    eng().SetActiveScene(play);
    engine::VirtualCamera* fresh = Cam("Fresh");
    engine::VirtualCamera* other = Cam("Other");
    CameraManager::Register(fresh);
    CameraManager::Register(other);
    eng().UnloadScene(level);

    EXPECT_EQ(CameraManager::ActiveVirtualCamera(), nullptr) << "the active camera went too";
    // The registry still holds the entry of the unloaded camera here, so this switch has to pass
    // over it and still turn the other one off.
    CameraManager::SwitchCamera(fresh);
    EXPECT_TRUE(Live(fresh));
    EXPECT_FALSE(Live(other));
}

TEST_F(CameraTest, NoneIsIgnoredEverywhere) {
    engine::VirtualCamera* a = Cam("A");
    CameraManager::Register(nullptr);
    CameraManager::Register(a);
    CameraManager::Unregister(nullptr);
    bool ran = false;
    // Both callbacks set the same flag, so either one running would fail the test.
    CameraManager::SwitchCamera(
        nullptr, [&] { ran = true; }, [&] { ran = true; });
    EXPECT_FALSE(ran) << "no callback for none";
    EXPECT_TRUE(Live(a));
    EXPECT_EQ(CameraManager::ActiveVirtualCamera(), nullptr);
}

TEST_F(CameraTest, SwitchingToTheLiveCameraKeepsItAndTurnsTheOthersOffAgain) {
    engine::VirtualCamera* a = Cam("A");
    engine::VirtualCamera* b = Cam("B");
    CameraManager::Register(a);
    CameraManager::Register(b);
    CameraManager::SwitchCamera(a);
    // Turned on behind the registry's back, so a switch that returned early for an already active
    // camera would leave it on.
    b->gameObject()->SetActive(true);
    int calls = 0;
    CameraManager::SwitchCamera(
        a, [&] { ++calls; }, [&] { ++calls; });
    // One call from each callback: switching to the current camera still runs the whole sequence.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(Live(a));
    EXPECT_FALSE(Live(b));
}

TEST_F(CameraTest, RegisteredTwiceUnregisteredOnceStaysRegistered) {
    engine::VirtualCamera* a = Cam("A");
    engine::VirtualCamera* twice = Cam("Twice");
    CameraManager::Register(a);
    CameraManager::Register(twice);
    CameraManager::Register(twice);
    // Registering twice leaves two entries and this removes one, so the switch below still turns
    // the camera off. The second Unregister removes the last entry.
    CameraManager::Unregister(twice);
    CameraManager::SwitchCamera(a);
    EXPECT_FALSE(Live(twice));

    // Back on by hand, because the previous switch turned it off and the next check needs to see
    // it left alone.
    twice->gameObject()->SetActive(true);
    CameraManager::Unregister(twice);
    CameraManager::SwitchCamera(a);
    EXPECT_TRUE(Live(twice)) << "no longer registered, so left alone";
}

TEST_F(CameraTest, ReleaseEmptiesTheRegistryButKeepsTheActiveCamera) {
    engine::VirtualCamera* a = Cam("A");
    engine::VirtualCamera* b = Cam("B");
    CameraManager::Register(a);
    CameraManager::Register(b);
    CameraManager::SwitchCamera(a);
    CameraManager::Release();
    EXPECT_EQ(CameraManager::ActiveVirtualCamera(), a);
    // With the registry emptied, this camera is unknown to the switch below and stays on. The
    // active camera is kept apart from the list, so it outlives Release.
    b->gameObject()->SetActive(true);
    CameraManager::SwitchCamera(a);
    EXPECT_TRUE(Live(b));
}

// ---- The controller: one camera per purpose.

class CameraControllerTest : public CameraTest {
protected:
    // The order of the names is the order of the purpose values, so a purpose cast to an index
    // finds its camera: 0 is Follow, 3 is Standby, 6 is PreStart. The field assignments below must
    // keep to that order.
    void SetUp() override {
        CameraTest::SetUp();
        const char* names[] = {"Follow",  "ChooseBall", "ChooseWorld", "Standby",
                               "EndGame", "Other",      "PreStart"};
        for (const char* n : names)
            cams.push_back(Cam(n));
        engine::GameObject* go = eng().CreateGameObject("Cameras", true);
        controller = go->AddComponent<CameraGameController>();
        controller->followCamera = cams[0];
        controller->ballChoosingCamera = cams[1];
        controller->worldChoosingCameras = cams[2];
        controller->standbyCamera = cams[3];
        controller->endLevelCamera = cams[4];
        controller->otherFollowCamera = cams[5];
        controller->preStartCamera = cams[6];
        // The object enters the scene only after its camera fields are filled.
        eng().PlaceInScene(go, nullptr);
    }
    std::vector<engine::VirtualCamera*> cams;
    CameraGameController* controller = nullptr;
};

TEST_F(CameraControllerTest, EachPurposeSwitchesItsOwnCamera) {
    // Stops at 5 because PreStart, value 6, cannot be switched to; the next test covers it.
    for (int p = 0; p <= 5; ++p) {
        SCOPED_TRACE(p);
        int calls = 0;
        controller->SwitchCamera(
            static_cast<CameraPurpose>(p), [&] { ++calls; }, [&] { ++calls; });
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(CameraManager::ActiveVirtualCamera(), cams[static_cast<size_t>(p)]);
        // All seven cameras are checked, PreStart included. For purpose 3, only the camera at
        // index 3 may be on.
        for (int other = 0; other <= 6; ++other)
            EXPECT_EQ(Live(cams[static_cast<size_t>(other)]), other == p) << other;
    }
}

TEST_F(CameraControllerTest, PreStartAndUnknownPurposesDoNothing) {
    // Gives a known active camera and turns PreStart off, so any effect of the calls below would
    // show.
    controller->SwitchCamera(CameraPurpose::Follow);
    // 6 is PreStart, while 7 and -1 lie outside the purposes.
    for (int p : {6, 7, -1}) {
        SCOPED_TRACE(p);
        bool ran = false;
        controller->SwitchCamera(static_cast<CameraPurpose>(p), [&] { ran = true; });
        EXPECT_FALSE(ran);
        EXPECT_EQ(CameraManager::ActiveVirtualCamera(), cams[0]);
        controller->SetActiveCamera(static_cast<CameraPurpose>(p), true);
        EXPECT_FALSE(Live(cams[6]));
    }
}

// Unlike switching, aiming accepts PreStart too, so this loop runs to 6.
TEST_F(CameraControllerTest, AimingCoversAllSevenPurposes) {
    engine::Transform* target = eng().CreateGameObject("Target")->transform();
    engine::Transform* look = eng().CreateGameObject("Look")->transform();
    for (int p = 0; p <= 6; ++p) {
        controller->AssigningCamera(static_cast<CameraPurpose>(p), target, look);
        EXPECT_EQ(cams[static_cast<size_t>(p)]->follow.get(), target) << p;
        EXPECT_EQ(cams[static_cast<size_t>(p)]->lookAt.get(), look) << p;
    }
    // Target and look are swapped here, so a write that reached the Follow camera would change its
    // follow target and fail the last check.
    controller->AssigningCamera(static_cast<CameraPurpose>(9), look, target);  // ignored
    controller->SetCameraFollowAndLookAt(nullptr, target, look);               // ignored
    EXPECT_EQ(cams[0]->follow.get(), target);
}

TEST_F(CameraControllerTest, SetActiveTurnsObjectAndComponentTogether) {
    controller->SetActiveCamera(CameraPurpose::Follow, false);
    EXPECT_FALSE(Live(cams[0]));
    // The component's flag is checked as well as the object's, since turning off only one of them
    // would pass the line above.
    EXPECT_FALSE(cams[0]->enabled());
    controller->SetActiveCamera(CameraPurpose::Follow, true);
    EXPECT_TRUE(Live(cams[0]));
    EXPECT_TRUE(cams[0]->enabled());
}

TEST_F(CameraControllerTest, ResetPlacesThePurposeOrTheActiveCamera) {
    const engine::Vector3 at{1, 2, -10};
    // Starts from a tilted rotation so that the reset to identity can be seen.
    cams[0]->transform()->SetEulerAngles({10, 20, 30});
    controller->ResetCurrentCameraTransform(CameraPurpose::Follow, at);
    EXPECT_EQ(cams[0]->transform()->position(), at);
    // A w of 1 or -1 is the identity rotation, because a quaternion and its negative describe the
    // same one; hence the absolute value.
    EXPECT_NEAR(std::abs(cams[0]->transform()->rotation().w), 1.f, 1e-5f);

    // Before any switch there is no active camera: nothing to place, nothing breaks.
    controller->ResetCurrentCameraTransform(engine::Vector3{5, 5, 5});
    controller->SwitchCamera(CameraPurpose::Standby);
    controller->ResetCurrentCameraTransform(engine::Vector3{5, 5, 5});
    EXPECT_EQ(cams[3]->transform()->position(), engine::Vector3(5, 5, 5));
    // Destroyed at once, without a frame in between, so the active camera is already gone at the
    // next call. That call has no expectation of its own: it only has to return.
    engine::DestroyImmediate(cams[3]->gameObject());
    controller->ResetCurrentCameraTransform(engine::Vector3{6, 6, 6});  // active one is gone
}

TEST_F(CameraControllerTest, AfterDisableAndEnablePreStartIsLeftAsItWas) {
    controller->SwitchCamera(CameraPurpose::Follow);
    EXPECT_FALSE(Live(cams[6])) << "registered at creation, so switched off";
    // Going through disable and enable drops PreStart from the cameras a switch turns off, while
    // Follow is still among them, as the last two checks show.
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    // The first switch turned it off, so it is put back on to see whether the EndGame switch
    // touches it.
    cams[6]->gameObject()->SetActive(true);
    controller->SwitchCamera(CameraPurpose::EndGame);
    EXPECT_TRUE(Live(cams[6]));
    EXPECT_FALSE(Live(cams[0]));
}

TEST_F(CameraControllerTest, ReadOnlyPropertiesHandOutTheFields) {
    EXPECT_EQ(controller->FollowCamera(), cams[0]);
    EXPECT_EQ(controller->BallChoosingCamera(), cams[1]);
    EXPECT_EQ(controller->WorldChoosingCamera(), cams[2]);
    EXPECT_EQ(controller->StandbyCamera(), cams[3]);
    EXPECT_EQ(controller->EndLevelCamera(), cams[4]);
    EXPECT_EQ(controller->OtherFollowCamera(), cams[5]);
}

}  // namespace
