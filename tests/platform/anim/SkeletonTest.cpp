/*
 * Tests skeleton playback and drawing with data built in code and no asset files. The fixture puts
 * a UI skeleton at a known pixel position and records the name of each animation that completes.
 * Tests set or clear track 0, step frames, and compare that list, the current track entry and the
 * pose; the drawing tests count and measure the quads in the overlay list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/SkeletonSystem.h"
#include "platform/render/Overlay2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A gift box: a one-second "idle" loop and a half-second "open" that pops.
class SkeletonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data.SetName("GiftBox");
        data.animations = {{"idle", 1.f, SkeletonMotion::Bob, 1.f},
                           {"open", 0.5f, SkeletonMotion::Pop, 1.f}};
        data.size = {100.f, 80.f};
        auto* go = eng().CreateGameObject("Gift");
        // Kept inactive until the data and the position are set, so that the component is enabled
        // with both in place.
        go->SetActive(false);
        ui = go->AddComponent<SkeletonGraphic>();
        ui->skeletonData = &data;
        go->transform()->SetPosition({270.f, 480.f, 0.f});
        go->SetActive(true);
        completed.clear();
        ui->AnimationState().AddCompleteListener(
            [this](const SkeletonTrackEntry& e) { completed.push_back(e.animationName); });
    }
    void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }

    SkeletonData data;
    SkeletonGraphic* ui = nullptr;
    std::vector<std::string> completed;
};

TEST_F(SkeletonTest, LoopingTrackCompletesEveryPass) {
    ASSERT_NE(ui->AnimationState().SetAnimation(0, "idle", true), nullptr);
    // Passes end at 1, 2 and 3 s, which gives three completions, and the fourth is then halfway
    // through.
    Seconds(3.5f);
    EXPECT_EQ(completed, (std::vector<std::string>{"idle", "idle", "idle"}));
    EXPECT_NEAR(ui->AnimationState().GetCurrent(0)->AnimationTime(), 0.5f, 0.02f);
}

TEST_F(SkeletonTest, OnePassTrackCompletesOnceAndHoldsItsLastPose) {
    ui->AnimationState().SetAnimation(0, "open", false);
    Seconds(2.f);
    EXPECT_EQ(completed, (std::vector<std::string>{"open"}));
    SkeletonTrackEntry* e = ui->AnimationState().GetCurrent(0);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->completed);
    EXPECT_FLOAT_EQ(ui->AnimationState().Pose().scale, 1.f);  // the pop settles at full size
}

TEST_F(SkeletonTest, SettingTheTrackAgainRestartsIt) {
    auto& state = ui->AnimationState();
    state.SetAnimation(0, "open", false);
    Seconds(0.4f);
    state.SetAnimation(0, "open", false);  // the UI variant: set without clearing
    // In all 0.8 s have gone by, longer than the 0.5 s animation, but the restart leaves this pass
    // at 0.4 s. Another 0.2 s takes it past the end for a single completion.
    Seconds(0.4f);
    EXPECT_TRUE(completed.empty());
    Seconds(0.2f);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(SkeletonTest, ListenerCanChainTheNextAnimation) {
    auto& state = ui->AnimationState();
    state.AddCompleteListener([&state](const SkeletonTrackEntry& e) {
        // Replaces the track while its own completion is being reported, so the state must cope
        // with a new entry appearing during the callback. "open" ends at 0.5 s and the first
        // "idle" pass at about 1.5 s, just within the 1.6 s.
        if (e.animationName == "open") state.SetAnimation(0, "idle", true);
    });
    state.SetAnimation(0, "open", false);
    Seconds(1.6f);
    EXPECT_EQ(completed, (std::vector<std::string>{"open", "idle"}));
    EXPECT_EQ(state.GetCurrent(0)->animationName, "idle");
}

TEST_F(SkeletonTest, ClearTracksStopsEverything) {
    auto& state = ui->AnimationState();
    state.SetAnimation(0, "idle", true);
    state.ClearTracks();
    Seconds(2.f);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_TRUE(completed.empty());
}

TEST_F(SkeletonTest, UnknownAnimationIsAnErrorAndKeepsTheTrack) {
    auto& state = ui->AnimationState();
    state.SetAnimation(0, "idle", true);
    EXPECT_EQ(state.SetAnimation(0, "explode", true), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "'GiftBox' has no animation 'explode'"));
    EXPECT_EQ(state.GetCurrent(0)->animationName, "idle");
    // A track index that is out of range is refused with null, like an unknown name.
    EXPECT_EQ(state.SetAnimation(9, "idle", true), nullptr);
    SkeletonAnimationState empty;
    EXPECT_EQ(empty.SetAnimation(0, "idle", true), nullptr);  // no data at all
}

TEST_F(SkeletonTest, DrawsOneQuadAtItsPixelPosition) {
    Step();
    const auto& quads = Overlay2D::List().quads();
    ASSERT_EQ(quads.size(), 1u);
    // The 100 by 80 quad is centred on (270, 480), so its corners lie 50 and 40 away: 270 - 50 =
    // 220, 480 - 40 = 440, and 270 + 50 = 320 on the far side.
    EXPECT_FLOAT_EQ(quads[0].corners[0].x, 220.f);
    EXPECT_FLOAT_EQ(quads[0].corners[0].y, 440.f);
    EXPECT_FLOAT_EQ(quads[0].corners[2].x, 320.f);
    ui->gameObject()->SetActive(false);
    Step();
    EXPECT_TRUE(Overlay2D::List().quads().empty());
}

TEST_F(SkeletonTest, WorldSkeletonWithoutACameraDrawsNothing) {
    auto* go = eng().CreateGameObject("WorldGift");
    auto* world = go->AddComponent<SkeletonAnimation>();
    world->skeletonData = &data;
    world->AnimationState().SetAnimation(0, "idle", true);
    Step();
    EXPECT_EQ(Overlay2D::List().quads().size(), 1u);  // only the UI one
}

}  // namespace
