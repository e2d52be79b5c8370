/*
 * Drives the shop through the loaded play scene with simulated taps, then checks what the player
 * sees, what the managers hold and what has been stored. The fixture's helpers look the shop,
 * wallet, ball and sky up on each call, while the tests move game time on with Seconds so that
 * slides, fades and locks can end. A typical test launches, gives coins, opens the ball or world
 * shop, browses, and leaves by Back or Select. The tables below vary ownership, balance, reopening
 * delay and the ad's answer. A second Launch in a test shows what survives a relaunch.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "MenuSceneFixture.h"
#include "framework/ads/MaxAdsClient.h"
#include "gameplay/entities/BallController.h"
#include "gameplay/entities/BallGraphics.h"
#include "gameplay/levels/ChangePreviewBall.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/PickUpGameManager.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Skybox.h"
#include "platform/rx/MessageBroker.h"
#include "platform/sdk/AdMediation.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/JournalCuts.h"
#include "ui/panels/Inventory.h"
#include "ui/panels/PickUpPanel.h"

using engine::PlayerPrefs;
using Velmaro::Scripts::UI::PickUpPanel;

namespace {

// The shop of the shipped play scene, opened from the start menu and used with taps. Skins of
// the shipped database: 0 Cherry (free), 1 Ocean 150, 2 Candy 300, ..., 12 Galaxy 3600; skies:
// 0 BrightDay (free), 1 Sunset 200, 2 Dawn 400, ..., 6 Storm 1200.
class ShopTest : public MenuSceneFixture {
protected:
    PickUpPanel* Shop() { return Hub()->CoinsAndKeys(); }
    ::Inventory* Owned() { return Shop()->inventory.get(); }
    Velmaro::Scripts::Manager::PickUpGameManager* Wallet() { return Gm()->PickUpGameManager(); }
    // ASSERT_TRUE leaves just the function it stands in, so a refused amount marks the test as
    // failed but the test body still runs on. That is also why this helper and the opening and
    // browsing helpers return void.
    void Give(int coins) { ASSERT_TRUE(Wallet()->AddCoins(coins)); }

    // A missing object counts as not shown. activeInHierarchy also takes the parents into account,
    // so a button that is switched on inside a hidden panel reads as false.
    bool Shown(const std::string& name) {
        engine::GameObject* go = Object(name);
        return go && go->activeInHierarchy();
    }
    bool ShopOpen() { return Shop()->gameSelector->activeSelf(); }
    // A Buy button can be visible and still refuse the purchase: at 149 coins the 150 skin shows
    // it but leaves it not interactable. Tests that care about the difference compare
    // Shown("BuyButton") with this.
    bool BuyUsable() { return Shown("BuyButton") && Shop()->purchaseButton->interactable; }
    std::string Price() { return Shop()->priceText->text(); }

    // Opens a shop from the start menu and lets the slides end.
    void OpenBallShop() {
        ASSERT_TRUE(Tap("BallButton"));
        Seconds(0.3f);
        ASSERT_TRUE(ShopOpen());
    }
    void OpenWorldShop() {
        ASSERT_TRUE(Tap("WorldButton"));
        Seconds(0.3f);
        ASSERT_TRUE(ShopOpen());
    }
    // One arrow and the 0.2 s lock that follows it.
    void Browse(const char* arrow, int times = 1) {
        // Waiting 0.25 s outlasts the 0.2 s lock by a small margin. Without it the next tap would
        // fall into the lock and be ignored, and the index would end up short of the number of
        // taps.
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(Tap(arrow));
            Seconds(0.25f);
        }
    }

    // The player's ball, once the level loop has put one into the world.
    Velmaro::Scripts::GameEntities::Player::BallController* Ball() {
        // Null is a normal answer here, both without a spawner and before a ball has been placed,
        // so the tests wrap their checks on the worn skin in if (Ball()).
        auto* spawner = Gm()->BallSpawnerGameManager();
        return spawner ? spawner->CurrentBall() : nullptr;
    }
    // The skin the player's ball wears, by its rolling material; none without a ball.
    const engine::Material* Worn() {
        auto* ball = Ball();
        auto* graphics = ball ? ball->ballGraphics.get() : nullptr;
        // The shared material is returned so that it can be compared by address with the
        // database's own material in Skin(). A null result covers a missing ball, missing graphics
        // and a missing renderer alike.
        return graphics && graphics->rollableRenderer ? graphics->rollableRenderer->sharedMaterial()
                                                      : nullptr;
    }
    // The index goes straight to the database and the result is dereferenced unchecked, so i has
    // to be a valid skin number.
    const engine::Material* Skin(int i) {
        return Gm()->graphicDatabase->GetBallGraphic(i)->Material();
    }

    // What the main camera shows and what the sky database holds at i.
    const engine::Material* SkyShown() { return Gm()->mainCameraOveriderSkybox->material.get(); }
    const engine::Material* Sky(int i) { return Gm()->skyboxDatabase->GetSkybox(i)->Skybox.get(); }

    // Parked previews stay as children of the container and are just switched off, so the count
    // looks at each child's own flag. activeInHierarchy would not do: the container itself is off
    // after leaving the shop, and the count would then be 0 even with a preview left switched on.
    int ActivePreviews() {
        int n = 0;
        engine::Transform* t = Shop()->varietyBallContainer->transform();
        for (int i = 0; i < t->childCount(); ++i)
            n += t->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // Where the previews stand: the player's ball's inventory camera point, or their container
    // while no ball stands in the world.
    engine::Vector3 PreviewPoint() {
        // The point is looked up again on each call because the ball can appear or change between
        // calls. Without a ball, or with a ball that has no camera point, the container's position
        // is used.
        if (engine::Transform* point = Ball() ? Ball()->GetInventoryCameraPoint() : nullptr)
            return point->position();
        return Shop()->varietyBallContainer->transform()->position();
    }
};

// ---- Ball shop

TEST_F(ShopTest, ABallSkinIsBoughtSelectedAndStillWornAfterARelaunch) {
    Launch();
    // 400 coins cover the 150 for skin 1 and leave 250, a remainder that differs from both the
    // price and the starting sum, so a mix-up of the three would show.
    Give(400);
    // Counts the messages sent from here on. Choosing a ball skin with Select has to publish
    // exactly one; browsing and buying before it add none, or the count of 1 further down would
    // fail.
    int previewChanges = 0;
    engine::MessageBroker::Default()
        .Receive<Velmaro::Scripts::GameEntities::Levels::ChangePreviewBall>()
        .Subscribe([&](const auto&) { ++previewChanges; })
        .AddTo(Shop());

    OpenBallShop();
    EXPECT_FALSE(Shop()->IsWorldChoose);
    EXPECT_FALSE(Menu()->gameObject()->activeSelf()) << "the start menu faded out";
    EXPECT_FALSE(Menu()->CheckSwipeButton()->gameObject()->activeSelf());
    EXPECT_FALSE(Shop()->ballControllerContainer->activeSelf());
    EXPECT_TRUE(Shop()->varietyBallContainer->activeSelf());
    EXPECT_FLOAT_EQ(Shop()->backButtonRect->anchoredPosition().y, PickUpPanel::BACK_BUTTON_SHOWN_Y);
    EXPECT_FLOAT_EQ(Shop()->keyHolder->anchoredPosition().y, PickUpPanel::KEY_ROW_AWAY_Y);
    // The free skin is worn: Select, no price.
    EXPECT_TRUE(Shown("SelectButton"));
    EXPECT_FALSE(Shown("BuyButton"));
    EXPECT_FALSE(Shown("UnlockButton"));
    // Kept to show later that browsing brings in a different object and that this one is switched
    // off when its slide ends.
    engine::GameObject* first = Shop()->CurrentPreviewBall();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), Shop()->varietyBallContainer->transform());

    ASSERT_TRUE(Tap("RightArrow"));
    EXPECT_FALSE(Shop()->leftButton->interactable) << "locked while the previews slide";
    EXPECT_FALSE(Shop()->rightButton->interactable);
    // Tap returns true although the arrow is locked, so its result does not prove that the
    // button's action ran. The index checked next does: it stands at 1, not 2.
    ASSERT_TRUE(Tap("RightArrow"));
    EXPECT_EQ(Shop()->CurrentBallGraphics(), 1) << "a tap during the lock does nothing";
    Seconds(0.25f);
    EXPECT_TRUE(Shop()->leftButton->interactable);
    EXPECT_TRUE(Shop()->rightButton->interactable);
    EXPECT_EQ(Shop()->CurrentBallGraphics(), 1);
    EXPECT_FALSE(first->activeSelf()) << "the old preview slid out and went back to the pool";
    ASSERT_NE(Shop()->CurrentPreviewBall(), nullptr);
    EXPECT_NE(Shop()->CurrentPreviewBall(), first);
    // Read after the wait, since during the slide the preview is still on its way. The tolerance
    // of 1e-3 absorbs float error from the movement.
    const engine::Vector3 at = Shop()->CurrentPreviewBall()->transform()->position();
    EXPECT_NEAR(engine::Distance(at, PreviewPoint()), 0.f, 1e-3f) << "slid in to the point";
    EXPECT_EQ(ActivePreviews(), 1);
    EXPECT_TRUE(BuyUsable());
    EXPECT_TRUE(Shown("UnlockButton"));
    EXPECT_FALSE(Shown("SelectButton"));
    EXPECT_EQ(Price(), "150");
    if (Ball()) {
        EXPECT_EQ(Worn(), Skin(1)) << "the player's ball is re-skinned while browsing";
    }

    ASSERT_TRUE(Tap("BuyButton"));
    // The balance drops at once, 400 - 150 = 250, while the number in the coin bar counts down
    // over time and is read further down after a wait.
    EXPECT_EQ(Wallet()->CollectedCoins(), 250);
    // The spent total is stored under its own key beside the balance. The analytics event carries
    // the same amount, but as the string "150".
    EXPECT_EQ(PlayerPrefs::GetInt(Velmaro::Scripts::Manager::PickUpGameManager::SPEND_TOKEN), 150);
    const auto spent = Sent("total_spent");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0]["parameters"]["value"], "150");
    EXPECT_TRUE(Owned()->IsBallPurchased(1));
    // Looks at the saved text itself, not at the inventory in memory, so the purchase must already
    // have been written. The match is literal: changing the field names or their order in the
    // saved form breaks it. IsUnlock stays false because buying and unlocking are separate flags.
    EXPECT_NE(PlayerPrefs::GetString(::Inventory::BALL_DATABASE)
                  .find(R"({"Price":150,"IsPurchased":true,"IsUnlock":false})"),
              std::string::npos);
    EXPECT_TRUE(Shown("SelectButton"));
    EXPECT_FALSE(Shown("BuyButton"));
    Seconds(0.4f);
    EXPECT_EQ(Shop()->coinText->text(), "250") << "the bar counted down";

    ASSERT_TRUE(Tap("SelectButton"));
    // The new index is in the manager and in the stored preferences right after the tap, before
    // the closing slide has run. Leaving the game during the slide therefore does not lose the
    // choice.
    EXPECT_EQ(Gm()->BallGraphicIndex(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::BALL_GRAPHIC_KEY), 1);
    EXPECT_EQ(previewChanges, 1);
    EXPECT_EQ(ActivePreviews(), 0) << "the previews went back to the pool";
    EXPECT_EQ(Shop()->CurrentPreviewBall(), nullptr);
    EXPECT_TRUE(Shop()->ballControllerContainer->activeSelf());
    EXPECT_FALSE(Shop()->varietyBallContainer->activeSelf());
    EXPECT_TRUE(Menu()->CheckSwipeButton()->gameObject()->activeSelf());
    EXPECT_FALSE(Gm()->IsWorldChoosen);
    // The panel and the start menu swap places over time, so their active flags are read after the
    // wait. The container switches and the play button above change immediately.
    Seconds(0.3f);
    EXPECT_FALSE(ShopOpen());
    EXPECT_TRUE(Menu()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Shop()->keyHolder->anchoredPosition().y, PickUpPanel::KEY_ROW_SHOWN_Y);
    EXPECT_EQ(Wallet()->CollectedCoins(), 250) << "charged once";
    EXPECT_EQ(Sent("total_spent").size(), 1u);

    // Object pointers taken before this belong to the earlier launch, so the checks below go
    // through the helpers again. The skin, the ownership and the 250 coins have to come back from
    // storage.
    Launch();
    EXPECT_EQ(Gm()->BallGraphicIndex(), 1);
    if (Ball()) {
        EXPECT_EQ(Worn(), Skin(1)) << "the new ball wears the selected skin";
    }
    EXPECT_TRUE(Owned()->IsBallPurchased(1));
    EXPECT_EQ(Wallet()->CollectedCoins(), 250);
    OpenBallShop();
    EXPECT_EQ(Shop()->CurrentBallGraphics(), 1);
    EXPECT_TRUE(Shown("SelectButton"));
    // Other parts of the scene may have reported problems of their own; a message fails this test
    // if it mentions PickUpPanel.
    for (const std::string& p : problems)
        EXPECT_EQ(p.find("PickUpPanel"), std::string::npos) << p;
}

// A purchase is one commit: killed at any moment, the store holds the skin with its price paid,
// or neither.
TEST_F(ShopTest, APurchaseLeavesTheSkinAndItsPriceTogetherAfterAKillAtAnyMoment) {
    Launch();
    Give(400);
    OpenBallShop();
    ASSERT_TRUE(Tap("RightArrow"));
    Seconds(0.25f);
    // The size of the write-ahead log before the tap marks where the purchase begins, so that the
    // commits of the launch and of the 400 coins are not judged as part of it.
    const auto walStart = std::filesystem::file_size(DataDir() / "prefs.db-wal");
    ASSERT_TRUE(Tap("BuyButton"));
    ASSERT_TRUE(Owned()->IsBallPurchased(1));
    using Wallet = Velmaro::Scripts::Manager::PickUpGameManager;
    // The store is reopened as it stood at each commit after walStart and boiled down to three
    // values: ownership, balance and total spent. The default of -1 for the balance makes a
    // missing key differ from a real balance of 0.
    const auto rows = StoreAtEachCommit(DataDir(), walStart, [](engine::PrefsStore& store) {
        const bool owned = store.GetString(::Inventory::BALL_DATABASE, "")
                               .find(R"({"Price":150,"IsPurchased":true)") != std::string::npos;
        return std::vector<std::string>{
            owned ? "owned" : "not owned",
            std::to_string(store.GetInt(Wallet::COLLECTED_COINS_KEY, -1)),
            std::to_string(store.GetInt(Wallet::SPEND_TOKEN, 0))};
    });
    ASSERT_GE(rows.size(), 2u) << "the purchase reached the journal";
    // These are the two allowed states. A row such as "owned" with 400 coins, or "not owned" with
    // 250, equals neither and fails: it would be a free skin or a lost payment.
    const std::vector<std::string> before{"not owned", "400", "0"}, after{"owned", "250", "150"};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("cut after commit " + std::to_string(i));
        EXPECT_TRUE(rows[i] == before || rows[i] == after) << rows[i][0] << " " << rows[i][1];
    }
    // The loop alone would also pass if each row still showed the old state, so the last row must
    // hold the finished purchase.
    EXPECT_EQ(rows.back(), after);
}

TEST_F(ShopTest, BackPutsBackWhatWasWornInBothShops) {
    Launch();
    // The index and the material on the camera are set one by one, so that the stored choice and
    // the visible sky agree before the shop opens. Neither sky 2 nor skin 3 has been bought here;
    // Back must restore them all the same.
    Gm()->SetSkyboxIndex(2);
    Gm()->mainCameraOveriderSkybox->SetMaterial(const_cast<engine::Material*>(Sky(2)));
    Gm()->SetBallGraphicIndex(3);
    OpenBallShop();
    Browse("RightArrow", 2);
    EXPECT_EQ(Shop()->CurrentBallGraphics(), 5);
    ASSERT_TRUE(Tap("ShopBackButton"));
    // No time passes between the tap and these checks, so the skin, the indices and the previews
    // must be put back by the tap itself and not by the end of the closing slide.
    if (Ball()) {
        EXPECT_EQ(Worn(), Skin(3));
    }
    EXPECT_EQ(Shop()->CurrentBallGraphics(), 3);
    EXPECT_EQ(Gm()->BallGraphicIndex(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::BALL_GRAPHIC_KEY), 3);
    EXPECT_EQ(ActivePreviews(), 0);
    EXPECT_TRUE(Shop()->ballControllerContainer->activeSelf());
    EXPECT_FALSE(Shop()->varietyBallContainer->activeSelf());
    EXPECT_TRUE(Menu()->CheckSwipeButton()->gameObject()->activeSelf());
    Seconds(0.3f);
    EXPECT_FALSE(ShopOpen());

    OpenWorldShop();
    EXPECT_TRUE(Gm()->IsWorldChoosen);
    // Three steps left from sky 2 pass 1 and 0 and wrap around to 6, the last of the seven skies.
    // Back then has to return to 2 across that wrap.
    Browse("LeftArrow", 3);
    EXPECT_EQ(Shop()->CurrentSkybox(), 6);
    if (Ball()) {
        EXPECT_EQ(SkyShown(), Sky(6)) << "the sky changes on the main camera while browsing";
    }
    ASSERT_TRUE(Tap("ShopBackButton"));
    EXPECT_FALSE(Gm()->IsWorldChoosen);
    EXPECT_EQ(Shop()->CurrentSkybox(), 2);
    EXPECT_EQ(Gm()->SkyboxIndex(), 2);
    EXPECT_EQ(SkyShown(), Sky(2));
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::SKYBOX_KEY), 2);
}

// ---- World shop

TEST_F(ShopTest, ASkyIsBoughtSelectedAndShownAgainAfterARelaunch) {
    Launch();
    // The sum equals the price of sky 1, so the purchase must leave exactly 0 and the check for
    // enough coins has to include equality.
    Give(200);
    int previewChanges = 0;
    engine::MessageBroker::Default()
        .Receive<Velmaro::Scripts::GameEntities::Levels::ChangePreviewBall>()
        .Subscribe([&](const auto&) { ++previewChanges; })
        .AddTo(Shop());
    OpenWorldShop();
    EXPECT_TRUE(Shop()->IsWorldChoose);
    EXPECT_TRUE(Gm()->IsWorldChoosen);
    EXPECT_TRUE(Shop()->ballControllerContainer->activeSelf()) << "the ball stays in the world";
    EXPECT_EQ(Shop()->CurrentPreviewBall(), nullptr);
    Browse("RightArrow");
    EXPECT_EQ(Shop()->CurrentSkybox(), 1);
    if (Ball()) {
        EXPECT_EQ(SkyShown(), Sky(1));
    }
    EXPECT_EQ(Price(), "200");
    EXPECT_TRUE(BuyUsable()) << "coins exactly at the price";

    ASSERT_TRUE(Tap("BuyButton"));
    EXPECT_EQ(Wallet()->CollectedCoins(), 0);
    EXPECT_TRUE(Owned()->IsSkyboxPurchased(1));
    // Skies and balls share index numbers but not ownership: buying sky 1 must leave ball 1
    // unbought.
    EXPECT_FALSE(Owned()->IsBallPurchased(1));
    ASSERT_TRUE(Tap("SelectButton"));
    EXPECT_EQ(Gm()->SkyboxIndex(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::SKYBOX_KEY), 1);
    // The preview message belongs to the ball shop, so choosing a sky sends none.
    EXPECT_EQ(previewChanges, 0);
    EXPECT_FALSE(Gm()->IsWorldChoosen);

    Launch();
    EXPECT_EQ(SkyShown(), Sky(1)) << "the main camera wears the bought sky";
    EXPECT_TRUE(Owned()->IsSkyboxPurchased(1));
    OpenWorldShop();
    EXPECT_EQ(Shop()->CurrentSkybox(), 1);
    EXPECT_TRUE(Shown("SelectButton"));
}

// ---- The price state

struct PriceCase {
    const char* name;
    bool purchased, unlocked;
    int coins;  // skin 1 costs 150
    bool select, buy, buyUsable, unlock;
};

// GoogleTest finds this function by the argument's type, so it has to stay in the same namespace
// as the struct. Without it, failure messages would print the row as raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.name;
}

class PriceStateTable : public ShopTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceStateTable, FollowsOwnershipAndTheBalance) {
    const PriceCase& c = GetParam();
    Launch();
    // Ownership and coins are set before the shop opens, and browsing from skin 0 to skin 1 makes
    // the panel work out its buttons from them.
    if (c.purchased) Owned()->PurchaseBall(1);
    if (c.unlocked) Owned()->UnlockBall(1);
    if (c.coins > 0) Give(c.coins);
    OpenBallShop();
    Browse("RightArrow");
    EXPECT_EQ(Shown("SelectButton"), c.select);
    EXPECT_EQ(Shown("BuyButton"), c.buy);
    EXPECT_EQ(BuyUsable(), c.buyUsable);
    EXPECT_EQ(Shown("UnlockButton"), c.unlock);
    if (c.buy) {
        EXPECT_EQ(Price(), "150");
    }

    // A tap on a Buy that cannot be used buys nothing.
    const bool bought = c.buy && Tap("BuyButton") && c.buyUsable;
    // The tap comes before buyUsable in the && chain, so a visible but disabled button really is
    // pressed. With 149 coins bought ends up false and the balance must still be 149; with 151 it
    // is true and 1 coin remains.
    EXPECT_EQ(Wallet()->CollectedCoins(), bought ? c.coins - 150 : c.coins);
    EXPECT_EQ(Owned()->IsBallPurchased(1), c.purchased || bought);
}

// The balances 151, 150 and 149 sit on either side of the price and on it. The rows with a flag
// set have 0 coins, so Select can appear there through ownership alone.
const PriceCase PRICE_CASES[] = {
    {"Bought", true, false, 0, true, false, false, false},
    {"BoughtAndUnlocked", true, true, 0, true, false, false, false},
    // The ad was its price: an unlocked skin is the player's.
    {"UnlockedOnly", false, true, 0, true, false, false, false},
    {"NeitherWithCoinsOver", false, false, 151, false, true, true, true},
    {"NeitherWithCoinsExact", false, false, 150, false, true, true, true},
    {"NeitherOneCoinShort", false, false, 149, false, true, false, true},
    {"NeitherWithNoCoins", false, false, 0, false, true, false, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, PriceStateTable, ::testing::ValuesIn(PRICE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Browsing

TEST_F(ShopTest, TheArrowsWrapAtBothEndsOfEachList) {
    // Checks the index arithmetic directly: with one entry both directions return to 0. The lists
    // in the scene are longer, so the taps below cannot reach these cases.
    EXPECT_EQ(PickUpPanel::Browse(0, 1, true), 0);
    EXPECT_EQ(PickUpPanel::Browse(0, 1, false), 0);
    EXPECT_EQ(PickUpPanel::Browse(0, 0, true), 0) << "an empty list stays at 0";
    struct Row {
        bool world;
        int worn;
        const char* arrow;
        int shown;
    };
    // The ends are 6 for the skies and 12 for the balls. The two middle rows, 3 to 4 and 5 to 4,
    // make sure that an ordinary step is still a step of one.
    const Row rows[] = {
        {true, 6, "RightArrow", 0},   {true, 0, "LeftArrow", 6},   {true, 3, "RightArrow", 4},
        {false, 12, "RightArrow", 0}, {false, 0, "LeftArrow", 12}, {false, 5, "LeftArrow", 4},
    };
    Launch();
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.world ? "world " : "ball ") + std::to_string(r.worn) + " " +
                     r.arrow);
        // The worn index is set while the shop is closed, because opening it is what makes the
        // shop start from that index. The rows share one launch, so each closes the shop before
        // the next begins.
        r.world ? Gm()->SetSkyboxIndex(r.worn) : Gm()->SetBallGraphicIndex(r.worn);
        r.world ? OpenWorldShop() : OpenBallShop();
        Browse(r.arrow);
        EXPECT_EQ(r.world ? Shop()->CurrentSkybox() : Shop()->CurrentBallGraphics(), r.shown);
        ASSERT_TRUE(Tap("ShopBackButton"));
        Seconds(0.3f);
    }
}

// ---- What the shop keeps across openings

// A portal changes the worn sky between two openings: the shop shows and keeps that sky.
struct PortalCase {
    const char* name;
    int portalSky;
    const char* leaveWith;  // "ShopBackButton" or "SelectButton" (after browsing to sky 0)
    int stored;
};

void PrintTo(const PortalCase& c, std::ostream* os) {
    *os << c.name;
}

class PortalThenShopTable : public ShopTest, public ::testing::WithParamInterface<PortalCase> {};

TEST_P(PortalThenShopTable, TheShopStartsFromTheSkyWornNow) {
    const PortalCase& c = GetParam();
    Launch();
    OpenWorldShop();
    ASSERT_TRUE(Tap("ShopBackButton"));
    // Lets the first visit end completely, so that whatever the shop remembers from it would be
    // out of date by the time the sky changes.
    Seconds(1.2f);
    // What a portal does to the sky: the main camera and the stored index.
    Gm()->SetSkyboxIndex(c.portalSky);
    Gm()->mainCameraOveriderSkybox->SetMaterial(const_cast<engine::Material*>(Sky(c.portalSky)));

    OpenWorldShop();
    EXPECT_EQ(Shop()->CurrentSkybox(), c.portalSky);
    // This is the sky that Back returns to. If it kept the value from the first opening, which was
    // 0, leaving would undo the portal's change.
    EXPECT_EQ(Shop()->PrimitiveSkybox(), c.portalSky);
    EXPECT_TRUE(Shown("BuyButton")) << "the portal's sky is priced, not the old one";
    EXPECT_EQ(Price(), std::to_string(Gm()->skyboxDatabase->GetSkybox(c.portalSky)->Price));
    // Select is offered for owned skies, and the portal's sky is not owned. From sky 2, two steps
    // left lead through 1 to 0, which is free, so the button is there to tap.
    if (std::string(c.leaveWith) == "SelectButton")
        Browse("LeftArrow", c.portalSky);  // back to the owned sky 0
    ASSERT_TRUE(Tap(c.leaveWith));
    EXPECT_EQ(Gm()->SkyboxIndex(), c.stored);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::SKYBOX_KEY), c.stored);
    if (std::string(c.leaveWith) == "ShopBackButton" || Ball()) {
        EXPECT_EQ(SkyShown(), Sky(c.stored));
    }
}

const PortalCase PORTAL_CASES[] = {
    {"BackKeepsThePortalsSky", 3, "ShopBackButton", 3},
    {"SelectStoresTheChosenSky", 2, "SelectButton", 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, PortalThenShopTable, ::testing::ValuesIn(PORTAL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving and coming back at once: the close fade must neither hide the reopened shop nor
// leave it transparent.
class ReopenTable : public ShopTest, public ::testing::WithParamInterface<float> {};

TEST_P(ReopenTable, TheShopReopenedDuringOrAfterTheCloseFadeIsSeenAndUsable) {
    Launch();
    OpenWorldShop();
    ASSERT_TRUE(Tap("ShopBackButton"));
    Seconds(GetParam());
    // Reopened by the start menu's button handler, as its tap does.
    Menu()->OpenWorldShop();
    // Long enough for an old closing fade to finish too. If it were still running, it would switch
    // the panel off or leave its alpha below 1 by now.
    Seconds(0.5f);
    EXPECT_TRUE(ShopOpen());
    EXPECT_FLOAT_EQ(Shop()->inventoryGroup->alpha, 1.f);
    EXPECT_FLOAT_EQ(Shop()->backButtonRect->anchoredPosition().y, PickUpPanel::BACK_BUTTON_SHOWN_Y);
    EXPECT_TRUE(Tap("RightArrow"));
    EXPECT_EQ(Shop()->CurrentSkybox(), 1);
}

// The delays reopen the shop before any time has passed, twice shortly after the tap, and once
// well after the fade. Adding 0.5 rounds the milliseconds, so 0.05 gives "After50ms" even if the
// product falls just under 50.
INSTANTIATE_TEST_SUITE_P(Delays, ReopenTable, ::testing::Values(0.f, 0.05f, 0.1f, 0.5f),
                         [](const auto& info) {
                             return "After" +
                                    std::to_string(static_cast<int>(info.param * 1000.f + 0.5f)) +
                                    "ms";
                         });

TEST_F(ShopTest, APreviewReusedFromThePoolIsNotPutAwayByAnOldSlide) {
    Launch();
    OpenBallShop();
    engine::GameObject* first = Shop()->CurrentPreviewBall();
    ASSERT_NE(first, nullptr);
    // Leave while skin 0's preview is still sliding out.
    ASSERT_TRUE(Tap("RightArrow"));
    ASSERT_TRUE(Tap("ShopBackButton"));
    EXPECT_EQ(ActivePreviews(), 0);
    // Back at once: the pool hands out skin 0's parked preview again.
    Menu()->OpenBallShop();
    // The same address proves that the pool really reused the object. With a different one, the
    // slide begun before Back could not touch the shown preview and the test would prove nothing.
    EXPECT_EQ(Shop()->CurrentPreviewBall(), first);
    Seconds(0.5f);
    EXPECT_TRUE(first->activeSelf()) << "the old slide's end did not park the shown preview";
    EXPECT_EQ(ActivePreviews(), 1);
    EXPECT_NEAR(engine::Distance(first->transform()->position(), PreviewPoint()), 0.f, 1e-3f)
        << "and it stands still at the point";
}

// ---- Unlock through the rewarded ad

struct UnlockCase {
    const char* name;
    const char* outcome;  // the simulated ad's answer
    bool unlocked;
};

void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << c.name;
}

class UnlockTable : public ShopTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTable, OnlyAFinishedAdUnlocksAndThenTheSkinCanBeWorn) {
    const UnlockCase& c = GetParam();
    {
        // The inner block closes the stream, so the file is complete on disk before Launch. The
        // outcome is placed between the two raw strings and becomes the quoted value of
        // rewardedOutcome.
        std::ofstream sdk(DataDir() / "sdk.json");
        sdk << R"({"ads": {"loadLatency": 0.05, "initLatency": 0.05, "showSeconds": 0.1,
                   "rewardedOutcome": ")"
            << c.outcome << R"("}, "appOpen": {"fill": "never"}})";
    }
    Launch();
    auto& ads = engine::AdMediation::Get();
    // Steps the game until the condition holds or 600 steps are used up. The 2 ms sleep lets real
    // time pass as well, at least 1.2 s over a full run. The final call to done() reports whether
    // the condition was met.
    const auto pump = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    };
    ASSERT_TRUE(pump([&] {
        return Singleton<Brastel::Scripts::Business::Context::AdsClient::MaxAdsClient>::Instance()
            ->IsRewardedVideoReady();
    }));
    OpenBallShop();
    Browse("RightArrow");
    ASSERT_FALSE(Gm()->HasPassedFirstLevel) << "the unlock asks for the ad even so";
    ASSERT_TRUE(Tap("UnlockButton"));
    // Waiting first for the ad to appear and then for it to go keeps the second wait from
    // succeeding before the ad has even started.
    ASSERT_TRUE(pump([&] { return ads.IsShowingFullScreenAd(); }));
    ASSERT_TRUE(pump([&] { return !ads.IsShowingFullScreenAd(); }));
    // The result is not asserted because a skipped ad never sets the flag; the loop then runs to
    // its end, and the checks below decide.
    pump([&] { return Owned()->IsBallUnlocked(1); });
    Seconds(0.2f);

    EXPECT_EQ(Owned()->IsBallUnlocked(1), c.unlocked);
    EXPECT_FALSE(Owned()->IsBallPurchased(1));
    EXPECT_EQ(Shown("UnlockButton"), !c.unlocked);
    EXPECT_EQ(Shown("SelectButton"), c.unlocked);
    // Select is hidden while the skin is locked, so the tap must fail there, and the worn skin
    // stays at 0.
    ASSERT_EQ(Tap("SelectButton"), c.unlocked);
    EXPECT_EQ(Gm()->BallGraphicIndex(), c.unlocked ? 1 : 0);
    EXPECT_EQ(Wallet()->CollectedCoins(), 0);
}

const UnlockCase UNLOCK_CASES[] = {
    {"Finished", "watched", true},
    {"Skipped", "skipped", false},
};
INSTANTIATE_TEST_SUITE_P(Cases, UnlockTable, ::testing::ValuesIn(UNLOCK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
