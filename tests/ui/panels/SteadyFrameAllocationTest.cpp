// This file replaces the global allocator; GCC takes the free() of a new-ed block for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/ui/AllocationCounter.h"
#include "support/FootballSceneFixture.h"
#include "ui/GameUiFixture.h"
#include "ui/panels/PickUpPanel.h"
#include "ui/widgets/CanvasHelper.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

[[maybe_unused]] void* CountedAlloc(size_t n) {
    if (counting) ++allocations;
    return std::malloc(n);
}
}  // namespace

// Under AddressSanitizer the sanitizer's allocator stays: its nothrow new would meet this
// file's delete. The counting tests skip there.
#ifndef SKYROLL_ASAN
void* operator new(size_t n) {
    if (void* p = CountedAlloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
#endif

namespace {

using Velmaro::Scripts::UI::PickUpPanel;

// Frames in the middle of a coin count-up, its coin ticks, a floating-text show and the canvas
// watch allocate nothing. The count-up runs without a label here: writing a text label is the
// engine's own cost (two strings per new number).
class SteadyFrameTest : public GameUiFixture {};

TEST_F(SteadyFrameTest, ACountingBarAndAShowingTextDoNotAllocate) {
    if (!engine::test::AllocationCounter::available)
        GTEST_SKIP() << "the sanitizer keeps its allocator";
    engine::PlayerPrefs::SetInt("_collectedCoins", 5000);
    Music();
    MakeManagers();
    auto clip = engine::AudioClip::Create("coin", 0.05f);
    engine::GameObject* go = eng().CreateGameObject("CoinsAndKeys", true);
    go->transform()->SetParent(Canvas()->transform(), false);
    go->AddComponent<engine::RectTransform>();
    auto* bar = go->AddComponent<PickUpPanel>();
    bar->keyHolder = Rect("Keys", go->transform());
    bar->coinHolder = Rect("Coins", go->transform());
    bar->coinSoundClip = clip.get();
    bar->coinUpdateDuration = 2.f;
    ui->coinsAndKeys = bar;
    ui->flyingText = FlyingTextOverlay();
    ASSERT_TRUE(ui->flyingText);
    auto* helper = Canvas()->gameObject()->AddComponent<CanvasHelper>();
    helper->canvas = Canvas()->GetComponent<engine::Canvas>();
    eng().PlaceInScene(go, nullptr);
    PlaceHub();
    Seconds(3.5f);  // past the first frame's count and the banner request

    ASSERT_TRUE(wallet->Purchase(4321));
    ui->FlyingText()->SetText("+1");
    ui->FlyingText()->ShowInEffect();
    Step(3);  // the new tweens and the tick routine are under way
    counting = true;
    Step(30);
    counting = false;
    EXPECT_NE(bar->CoinNumber().Value(), 5000);
    EXPECT_TRUE(ui->FlyingText()->IsShowing());
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace

namespace {

class FootballSteadyFrameTest : public FootballSceneFixture {};

// A second of a match in play (the bot retargeting and steering, the pitch watching for goals,
// the HUD listening) allocates nothing.
TEST_F(FootballSteadyFrameTest, AMatchInPlayDoesNotAllocate) {
    if (!engine::test::AllocationCounter::available)
        GTEST_SKIP() << "the sanitizer keeps its allocator";
    Launch();
    UntilMatchReady();
    Seconds(1.f);
    allocations = 0;
    counting = true;
    Seconds(1.f);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
