/*
 * Plays spare-ball flights on the HUD by publishing messages and stepping frames, then checks
 * where the icons are and what is announced. GetLifeBall puts an icon under the incoming holder,
 * which travels from the checkpoint's place on screen to a slot, and its landing publishes
 * UpdateCurrentLevelMessage. RespawnBallLife sends an icon the other way under a second holder and
 * announces nothing. The fixture first quiets the scene, so a test has to call Aim before a flight
 * can start. Frame counts matter throughout: an incoming flight lands between 58 and 63 frames
 * after its message.
 */
#include <glm/glm.hpp>

#include "HudFixture.h"
#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/entities/BallGraphics.h"
#include "gameplay/levels/UpdateCurrentLevelMessage.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/rx/MessageBroker.h"
#include "platform/vcam/CameraBrain.h"
#include "ui/effects/CheckPointBallSpawner.h"
#include "ui/effects/GetLifeBall.h"
#include "ui/effects/RespawnBallLife.h"

namespace {

using Velmaro::Scripts::GameEntities::BallGraphics;
using Velmaro::Scripts::GameEntities::Levels::UpdateCurrentLevelMessage;
using Velmaro::Scripts::Manager::BallSpawnerGameManager;

class HudFlyingLife : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        flying = gm->UIManager()->BallFlyingEffect();
        ASSERT_NE(flying, nullptr) << "the hub's ballFlyingEffect";
        spawner = hud->ballSpawner.get();
        ASSERT_NE(spawner, nullptr);
        ASSERT_EQ(spawner->ballFlying.get(), flying);
        in = flying->ballHolder.get();
        out = flying->secondBallHolder.get();
        ASSERT_NE(in, nullptr);
        ASSERT_NE(out, nullptr);
        // The icons are children of these two holders, so the tests count children to learn
        // whether a flight started. A fatal failure here keeps the test body from running, which
        // is why the bodies use these pointers unchecked.
        ASSERT_EQ(spawner->rect->transform(), in) << "the effect destroys its holder's child";
        ASSERT_EQ(spawner->secondRect.get(), out);
        // The scene's own chain and observer settle first (the start menu's camera glide, the
        // observer's first aim); then the flights here are aimed by hand alone.
        Step(10);
        auto* brain = eng().FindWithTag("MainCamera")->GetComponent<engine::CameraBrain>();
        ASSERT_TRUE(StepUntil([&] { return !brain->IsBlending(); }, 600));
        Step(10);
        // The observer has to go before the targets are cleared, or it could aim the effect again
        // during a test.
        if (engine::GameObject* observer = Find("StandardLevelObserver")) engine::Destroy(observer);
        // With both ends cleared the effect is in its unaimed state, which the first test relies
        // on.
        flying->SetTargetPoint(nullptr);
        flying->SetCurrentCheckPoint(nullptr);
        checkPoint = eng().CreateGameObject("CheckPoint")->transform();
        checkPoint->SetPosition({1.f, 2.f, 12.f});
        // The callback captures the fixture, so the subscription is tied to the checkpoint object
        // and ends with it.
        engine::MessageBroker::Default()
            .Receive<UpdateCurrentLevelMessage>()
            .Subscribe([this](const UpdateCurrentLevelMessage&) { ++refreshes; })
            .AddTo(checkPoint);
        Step(2);  // the canvas size becomes the scaler's reference
    }
    // The loop's spawner where the scene has one, else one on the game manager's object.
    BallSpawnerGameManager* Spawner() {
        // The new component is stored on the game manager, so later calls find the same one and
        // its life count.
        if (!gm->BallSpawnerGameManager())
            gm->ballSpawnerGameManager = gm->gameObject()->AddComponent<BallSpawnerGameManager>();
        return gm->BallSpawnerGameManager();
    }
    // Drops the depth, leaving pixels that compare directly with a holder's x and y.
    engine::Vector2 OnScreen(const engine::Transform* t) {
        engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(t->position());
        return {p.x, p.y};
    }
    static engine::Vector2 Flat(const engine::Vector3& v) { return {v.x, v.y}; }
    // A flight needs both ends, so both are set together. The life count goes through
    // GetBallLifePoint, where 1 and 2 both choose the second slot.
    void Aim(int life) {
        flying->SetTargetPoint(hud->GetBallLifePoint(life));
        flying->SetCurrentCheckPoint(checkPoint);
    }

    BallFlyingEffect* flying = nullptr;
    CheckPointBallSpawner* spawner = nullptr;
    // Holder of incoming icons. It carries the motion and the scale, so icons in overlapping
    // flights move with it.
    engine::Transform* in = nullptr;
    engine::RectTransform* out = nullptr;
    engine::Transform* checkPoint = nullptr;
    // Number of UpdateCurrentLevelMessage received, which stands for landings of incoming balls.
    int refreshes = 0;
};

TEST_F(HudFlyingLife, AFlightBeforeTheFirstAimMakesNoIconAndTheNextOneLandsOnTheSlot) {
    auto& bus = engine::MessageBroker::Default();
    bus.Publish(GetLifeBall{checkPoint});
    bus.Publish(RespawnBallLife{});
    // Ninety frames outlast a whole flight, so one that had started unseen would have landed and
    // raised the refresh count.
    Step(90);
    EXPECT_FALSE(in->gameObject()->activeSelf());
    EXPECT_FALSE(out->gameObject()->activeSelf());
    EXPECT_EQ(in->childCount(), 0);
    EXPECT_EQ(out->transform()->childCount(), 0);
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));

    // Aimed as the observer aims it, with a skin on the HUD: the icon starts over the checkpoint
    // on screen, wears the skin, and lands on the slot for one spare ball.
    auto* skins = hud->ballGraphicDatabase.get();
    const BallGraphicProperty* skin = skins->GetBallGraphic(2);
    ASSERT_NE(skin, nullptr);
    hud->UpdateBallLifeGraphics(2);
    Aim(1);
    // Both ends are recorded before the message is published, so the later checks compare against
    // fixed points.
    const engine::Vector2 start = OnScreen(checkPoint);
    const engine::Vector3 slot = hud->GetBallLifePoint(1)->position();
    bus.Publish(GetLifeBall{checkPoint});
    // No frame has passed since the publish: the icon is made inside the message handler itself.
    ASSERT_EQ(in->childCount(), 1);
    auto* icon = in->GetChild(0)->GetComponent<BallGraphics>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->rollableRenderer->sharedMaterial(), skin->Material());
    EXPECT_NEAR(glm::distance(Flat(in->position()), start), 0.f, 1.f);
    Step(1);
    EXPECT_TRUE(in->gameObject()->activeSelf());
    EXPECT_TRUE(flying->IsFlyingIn());
    // With the frame above this makes 58 frames, just short of the landing: the holder is within 6
    // pixels of the slot and has shrunk below 0.35.
    Step(57);
    EXPECT_LT(glm::distance(Flat(in->position()), Flat(slot)), 6.f) << "nearly on the slot";
    EXPECT_LT(in->localScale().x, 0.35f);
    EXPECT_EQ(refreshes, 0) << "the count changes only when the icon lands";
    // At 63 frames the flight is over. The refresh and the hiding of the holder belong to the
    // landing.
    Step(5);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(in->gameObject()->activeSelf());
    EXPECT_FALSE(flying->IsFlyingIn());
    // The icon's removal is checked one frame after the landing, since a destroyed object leaves
    // its parent only at the end of a frame.
    Step(1);
    EXPECT_EQ(in->childCount(), 0) << "the icon is gone";
    EXPECT_NEAR(in->localScale().x, 1.f, 1e-4f) << "rewound for the next flight";
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
}

TEST_F(HudFlyingLife, ASpentBallFliesFromTheSlotToTheCheckPointAndPublishesNothing) {
    Aim(2);
    // Where the checkpoint is on screen as the flight starts: the scene's camera may move on.
    const engine::Vector2 aimed = OnScreen(checkPoint);
    engine::MessageBroker::Default().Publish(RespawnBallLife{});
    ASSERT_EQ(out->transform()->childCount(), 1);
    EXPECT_NEAR(glm::distance(Flat(out->position()), Flat(hud->GetBallLifePoint(2)->position())),
                0.f, 1.f);
    // Thirty frames fall inside the outgoing flight; the 35 that follow bring the total to 65,
    // past its end.
    Step(30);
    EXPECT_TRUE(flying->IsFlyingOut());
    Step(35);
    EXPECT_FALSE(out->gameObject()->activeSelf());
    // The outgoing holder is hidden but still rests at the end of its path with its final scale,
    // unlike the incoming one, which is rewound after landing.
    EXPECT_LT(glm::distance(Flat(out->position()), aimed), 1.f);
    EXPECT_NEAR(out->localScale().x, flying->outScale, 1e-4f);
    Step(1);
    EXPECT_EQ(out->transform()->childCount(), 0);
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(flying->IsFlyingOut());
}

TEST_F(HudFlyingLife, FullAndEmptySpareBallsAndAGoneCheckPointFlyNothing) {
    Aim(1);
    BallSpawnerGameManager* balls = Spawner();
    // Five spare balls fill the five slots, so a further one has nowhere to go.
    balls->SetLife(5);
    engine::MessageBroker::Default().Publish(GetLifeBall{checkPoint});
    EXPECT_EQ(in->childCount(), 0);
    // With no spare ball left there is none to send out.
    balls->SetLife(0);
    engine::MessageBroker::Default().Publish(RespawnBallLife{});
    EXPECT_EQ(out->transform()->childCount(), 0);
    // Four leaves room for one more, so the count cannot be what stops the next message. The last
    // publish proves it: same count, live checkpoint, and an icon appears.
    balls->SetLife(4);
    // A message that outlived its checkpoint reads as none.
    engine::GameObject* gone = eng().CreateGameObject("Gone");
    GetLifeBall late{gone->transform()};
    engine::DestroyImmediate(gone);
    engine::MessageBroker::Default().Publish(late);
    EXPECT_EQ(in->childCount(), 0);
    engine::MessageBroker::Default().Publish(GetLifeBall{checkPoint});
    EXPECT_EQ(in->childCount(), 1);
}

TEST_F(HudFlyingLife, PixelsBecomeCanvasUnitsAtTheSizeOfTheMoment) {
    // The result is the pixel times the reference size over the current size. With the reference
    // of 1080 by 1920 that the rows imply, x = 270 on a 540-wide screen gives 270 * 1080 / 540 =
    // 540, and on a 1080-wide one stays 270. A zero in either dimension gives zero on both axes
    // instead of a division by zero.
    const struct {
        int w, h;
        engine::Vector2 pixel, canvas;
    } rows[] = {
        {540, 960, {270.f, 480.f}, {540.f, 960.f}},
        {1080, 1920, {270.f, 480.f}, {270.f, 480.f}},  // resized after creation
        {540, 960, {0.f, 0.f}, {0.f, 0.f}},
        {0, 0, {270.f, 480.f}, {0.f, 0.f}},
        {540, 0, {270.f, 480.f}, {0.f, 0.f}},
    };
    for (const auto& row : rows) {
        eng().settings.screenWidth = row.w;
        eng().settings.screenHeight = row.h;
        // Lets the new screen size reach the canvas before anything is converted.
        Step(2);
        const engine::Vector2 a = flying->ConvertPixelPositionFromCanvas(row.pixel);
        const engine::Vector2 b = spawner->ConvertPixelPositionFromCanvas(row.pixel);
        SCOPED_TRACE(std::to_string(row.w) + "x" + std::to_string(row.h));
        EXPECT_NEAR(a.x, row.canvas.x, 0.5f);
        EXPECT_NEAR(a.y, row.canvas.y, 0.5f);
        // Exact equality on purpose: the effect and the spawner have to place a point identically.
        EXPECT_EQ(a, b);
    }
}

TEST_F(HudFlyingLife, OverlappingFlightsShareTheHolderAndEachLandingRefreshes) {
    Aim(1);
    auto& bus = engine::MessageBroker::Default();
    bus.Publish(GetLifeBall{checkPoint});
    // The second flight starts 18 frames after the first, while the first is still under way.
    Step(18);
    bus.Publish(GetLifeBall{checkPoint});
    EXPECT_EQ(in->childCount(), 2);
    // Now the first flight is 63 frames old and the second 45, so just one has landed.
    Step(45);  // the first lands: the older icon goes, the holder hides
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(in->gameObject()->activeSelf());
    Step(1);
    EXPECT_EQ(in->childCount(), 1);
    EXPECT_TRUE(flying->IsFlyingIn()) << "the second goes on, hidden";
    // The second flight reaches 45 + 1 + 20 = 66 frames and lands too, although its holder was
    // hidden by the first landing.
    Step(20);
    EXPECT_EQ(refreshes, 2);
    Step(1);
    EXPECT_EQ(in->childCount(), 0);
    EXPECT_FALSE(flying->IsFlyingIn());
}

TEST_F(HudFlyingLife, AnEffectDestroyedMidFlightEndsItsFlightsQuietly) {
    Aim(1);
    engine::MessageBroker::Default().Publish(GetLifeBall{checkPoint});
    engine::MessageBroker::Default().Publish(RespawnBallLife{});
    Step(20);
    // Twenty frames in, both flights are running. The 80 frames after this go well past their
    // ends, so a landing that survived the effect would be counted.
    engine::Destroy(flying->gameObject());
    Step(80);
    EXPECT_EQ(refreshes, 0) << "a killed flight does not land";
    // The hub's reference to the destroyed effect reads as null.
    EXPECT_EQ(gm->UIManager()->BallFlyingEffect(), nullptr);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
}

}  // namespace
