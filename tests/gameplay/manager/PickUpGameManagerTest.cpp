/*
 * Checks the coin and key totals: which operations are accepted, what they store and what they
 * publish, and how pick-ups touched by the ball are counted during a level. Start writes the
 * stored totals, builds the managers that read them and then records published pick-up types. A
 * table drives the wallet operations one by one, while the pick-up tests add a text overlay and a
 * ball and call its trigger handler directly. Collected pick-ups raise only the current counts, so
 * stored totals and messages stay as they were.
 */
#include <functional>
#include <string>
#include <vector>

#include "gameplay/entities/BallController.h"
#include "gameplay/levels/PickUp.h"
#include "gameplay/levels/PickUpType.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rx/MessageBroker.h"
#include "ui/GameUiFixture.h"

using engine::PlayerPrefs;

namespace {

class WalletFixture : public GameUiFixture {
protected:
    // Stored totals first, then the play scene, as a new start of the game finds them.
    void Start(int coins, int keys, int spent = 0) {
        // These writes come before MakeManagers because the wallet takes its totals from storage
        // when it is created.
        PlayerPrefs::SetInt("_collectedCoins", coins);
        PlayerPrefs::SetInt("_collectedKeys", keys);
        PlayerPrefs::SetInt("_spendTokens", spent);
        MakeManagers();
        // AddTo ties the subscription to the game manager's lifetime, so the handler, which
        // captures this fixture, ends with the manager.
        engine::MessageBroker::Default()
            .Receive<PickUpType>()
            .Subscribe([this](const PickUpType& t) { published.push_back(t); })
            .AddTo(gm);
    }
    std::vector<PickUpType> published;
};

struct WalletCase {
    const char* name;
    int coins, keys;
    // Returns whether the wallet accepted the operation. Operations without a result are wrapped
    // to return true.
    std::function<bool(Velmaro::Scripts::Manager::PickUpGameManager&)> op;
    bool accepted;
    int coinsAfter, keysAfter, spentAfter;
    std::vector<PickUpType> published;
};

// The test framework finds this function by its name and argument type and prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const WalletCase& c, std::ostream* os) {
    *os << c.name;
}

class WalletOperations : public WalletFixture, public ::testing::WithParamInterface<WalletCase> {};

TEST_P(WalletOperations, ChangeStoreAndPublish) {
    const auto& c = GetParam();
    // Starting from 7 spent shows that a purchase adds to the total: a price of 100 gives 107, not
    // 100.
    Start(c.coins, c.keys, 7);
    EXPECT_EQ(c.op(*wallet), c.accepted);
    EXPECT_EQ(wallet->CollectedCoins(), c.coinsAfter);
    EXPECT_EQ(wallet->CollectedKeys(), c.keysAfter);
    EXPECT_EQ(wallet->SpendCoins(), c.spentAfter);
    // The default of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("_collectedCoins", -1), c.coinsAfter);
    EXPECT_EQ(PlayerPrefs::GetInt("_collectedKeys", -1), c.keysAfter);
    EXPECT_EQ(PlayerPrefs::GetInt("_spendTokens", -1), c.spentAfter);
    EXPECT_EQ(published, c.published);
    // A refusal must leave a warning in the log as well as leaving the totals unchanged.
    if (!c.accepted) {
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, "refused"));
    }
}

using W = Velmaro::Scripts::Manager::PickUpGameManager;
const PickUpType COIN = PickUpType::Coin;
const PickUpType KEY = PickUpType::Key;
// A price equal to the balance is accepted and leaves 0, while 99 coins against a price of 100 is
// refused. Refused rows keep all totals and publish nothing. Adding 0 coins is accepted and still
// publishes one Coin.
const WalletCase WALLET_CASES[] = {
    {"Purchase", 250, 0, [](W& w) { return w.Purchase(100); }, true, 150, 0, 107, {COIN}},
    {"PurchaseOfTheWholeBalance",
     100,
     0,
     [](W& w) { return w.Purchase(100); },
     true,
     0,
     0,
     107,
     {COIN}},
    {"PurchaseBeyondTheBalance", 99, 0, [](W& w) { return w.Purchase(100); }, false, 99, 0, 7, {}},
    {"NegativePrice", 10, 0, [](W& w) { return w.Purchase(-5); }, false, 10, 0, 7, {}},
    {"AddNoCoins", 10, 0, [](W& w) { return w.AddCoins(0); }, true, 10, 0, 7, {COIN}},
    {"TakeMoreCoinsThanHeld", 10, 0, [](W& w) { return w.AddCoins(-11); }, false, 10, 0, 7, {}},
    {"Gift",
     10,
     0,
     [](W& w) {
         // A gift raises the coins from 10 to 60 and leaves the spent total alone.
         w.OpenGift(50);
         return true;
     },
     true,
     60,
     0,
     7,
     {COIN}},
    {"AddKey",
     0,
     2,
     [](W& w) {
         w.AddKey();
         return true;
     },
     true,
     0,
     3,
     7,
     {KEY}},
    {"GetMoreKeys",
     0,
     1,
     [](W& w) {
         // Adds two keys, from 1 to 3, yet publishes a single Key message.
         w.GetMoreKeys();
         return true;
     },
     true,
     0,
     3,
     7,
     {KEY}},
    {"RemoveKey",
     0,
     5,
     [](W& w) {
         // Takes three keys at once, from 5 to 2, again with one message.
         w.RemoveKey();
         return true;
     },
     true,
     0,
     2,
     7,
     {KEY}},
    {"OpenChest", 0, 3, [](W& w) { return w.OpenChest(); }, true, 0, 2, 7, {KEY}},
    {"OpenChestWithoutAKey", 0, 0, [](W& w) { return w.OpenChest(); }, false, 0, 0, 7, {}},
    {"SaveCurrency",
     40,
     2,
     [](W& w) {
         // Saving changes no total, so nothing is published.
         w.SaveCurrency();
         return true;
     },
     true,
     40,
     2,
     7,
     {}},
};
// Case names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WalletOperations, ::testing::ValuesIn(WALLET_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Plain tests need a fixture without parameters, so they cannot share WalletOperations.
class WalletTest : public WalletFixture {};

TEST_F(WalletTest, PurchaseAndSaveReportTheirTotals) {
    Start(250, 0, 0);
    wallet->Purchase(100);
    // The earned figure is the balance left after the purchase, 250 - 100 = 150, while the spent
    // figure is the 100 just paid.
    wallet->SaveCurrency();
    auto spent = Sent("total_spent");
    auto earned = Sent("total_earn");
    ASSERT_EQ(spent.size(), 1u);
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(spent[0]["parameters"]["value"], "100");
    EXPECT_EQ(earned[0]["parameters"]["value"], "150");
}

TEST_F(WalletTest, ANegativeStoredTotalReadsZeroAndIsReported) {
    Start(-40, 3, -1);
    // Each total is repaired on its own: the negative coins and spent values read 0, while the 3
    // keys are kept.
    EXPECT_EQ(wallet->CollectedCoins(), 0);
    EXPECT_EQ(wallet->CollectedKeys(), 3);
    EXPECT_EQ(wallet->SpendCoins(), 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"_collectedCoins\" is -40"));
}

// ---- Pick-ups collected by the ball

class WalletPickUps : public WalletFixture {
protected:
    using BallController = Velmaro::Scripts::GameEntities::Player::BallController;
    void SetUp() override {
        WalletFixture::SetUp();
        Start(10, 1);
        overlay = FlyingTextOverlay();
        ASSERT_NE(overlay, nullptr);
        ui->flyingText = overlay;
        PlaceHub();
        ball = eng().CreateGameObject("Ball")->AddComponent<BallController>();
    }
    // The ball runs into a pick-up's trigger.
    void Collect(PickUpType type, int price) {
        engine::GameObject* go = eng().CreateGameObject("PickUp");
        go->SetTag("PickUp");
        auto* collider = go->AddComponent<engine::BoxCollider>();
        collider->SetIsTrigger(true);
        auto* pickUp = go->AddComponent<PickUp>();
        pickUp->PickUpType = type;
        pickUp->Price = price;
        // Calling the handler directly stands in for the physics contact, so no step is needed and
        // the effect can be checked at once.
        ball->OnTriggerEnter(collider);
    }
    engine::Text* Label() { return overlay->text.get(); }

    FlyingText* overlay = nullptr;
    BallController* ball = nullptr;
};

TEST_F(WalletPickUps, ACoinShowsItsPriceAndAKeyGetKey) {
    Collect(PickUpType::Coin, 1);
    EXPECT_EQ(Label()->text(), "+1");
    EXPECT_FLOAT_EQ(Label()->fontSize(), 120.f);
    EXPECT_TRUE(overlay->IsShowing());
    // The current count starts at 0 and is separate from the 10 stored coins, so one coin of price
    // 1 gives 1 here.
    EXPECT_EQ(wallet->CurrentCoins(), 1);

    Collect(PickUpType::Key, 1);
    EXPECT_EQ(Label()->text(), "GET KEY!");
    EXPECT_FLOAT_EQ(Label()->fontSize(), 80.f);
    Collect(PickUpType::Key, 1);
    EXPECT_EQ(wallet->CurrentKeys(), 2);

    EXPECT_EQ(wallet->CollectedCoins(), 10) << "the stored totals wait for the level's end";
    EXPECT_EQ(wallet->CollectedKeys(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("_collectedCoins", -1), 10);
    // Messages go with changes to the stored totals, and a pick-up during the level makes none.
    EXPECT_TRUE(published.empty());
}

TEST_F(WalletPickUps, ABananaReplaysTheLastText) {
    Collect(PickUpType::Coin, 5);
    // Lets the first text finish, so an overlay showing afterwards must have been started by the
    // banana.
    Seconds(2.f);
    ASSERT_FALSE(overlay->IsShowing());
    Collect(PickUpType::Banana, 1);
    // The banana's own price of 1 is not shown; the text left by the coin appears again, and the
    // coin count stays at 5.
    EXPECT_EQ(Label()->text(), "+5");
    EXPECT_TRUE(overlay->IsShowing());
    EXPECT_EQ(wallet->CurrentCoins(), 5);
    wallet->ResetPickUp();
    EXPECT_EQ(wallet->CurrentCoins(), 0);
}

}  // namespace
