/*
 * Checks that the hub switches its two fade backgrounds by broker message, asks for the ad banner
 * after a delay and starts with optional panels left out. The tests make the managers, set the
 * references they need on the hub and only then place it. Messages are delivered within Publish,
 * so the results are read right after it without stepping a frame.
 */
#include <string>

#include "platform/async/RoutineRunner.h"
#include "platform/rx/MessageBroker.h"
#include "ui/GameUiFixture.h"
#include "ui/panels/ActiveBackground.h"

using Velmaro::Scripts::UI::ActiveBackground;
using Velmaro::Scripts::UI::BackgroundType;

namespace {

struct BackgroundCase {
    const char* name;
    // A plain int, so that a case can carry 2, a type that matches neither background.
    int type;
    bool active;
    bool mainAfter;
    bool secondAfter;
};

void PrintTo(const BackgroundCase& c, std::ostream* os) {
    *os << c.name;
}

class UiHubBackgrounds : public GameUiFixture,
                         public ::testing::WithParamInterface<BackgroundCase> {};

// Both backgrounds start shown, so every case shows what it turns off as well as on.
TEST_P(UiHubBackgrounds, FollowTheMessage) {
    const auto& c = GetParam();
    MakeManagers();
    engine::GameObject* main = eng().CreateGameObject("Dim");
    engine::GameObject* second = eng().CreateGameObject("Dim2");
    ui->fadeBackground = main;
    ui->secondFadeBackground = second;
    PlaceHub();

    engine::MessageBroker::Default().Publish(
        ActiveBackground{static_cast<BackgroundType>(c.type), c.active});

    EXPECT_EQ(main->activeSelf(), c.mainAfter);
    EXPECT_EQ(second->activeSelf(), c.secondAfter);
}

// Turning one background on turns the other off, and an off message for either leaves both off. An
// unknown type changes nothing, so both stay shown.
const BackgroundCase BACKGROUND_CASES[] = {
    {"MainOn", 0, true, true, false},     {"MainOff", 0, false, false, false},
    {"SecondOn", 1, true, false, true},   {"SecondOff", 1, false, false, false},
    {"UnknownType", 2, true, true, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, UiHubBackgrounds, ::testing::ValuesIn(BACKGROUND_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

class UiHubTest : public GameUiFixture {};

TEST_F(UiHubTest, AnUnsetBackgroundIsSkipped) {
    MakeManagers();
    engine::GameObject* second = eng().CreateGameObject("Dim2");
    ui->secondFadeBackground = second;
    PlaceHub();
    // The main background is not set, yet the message still does its other half and turns the
    // second one off.
    engine::MessageBroker::Default().Publish(ActiveBackground{BackgroundType::Main, true});
    EXPECT_FALSE(second->activeSelf());
    engine::MessageBroker::Default().Publish(ActiveBackground{BackgroundType::Second, true});
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(UiHubTest, AsksForTheBannerThreeSecondsAfterEveryEnabling) {
    StartAppOpenServiceOff();
    auto* client = StartClient();
    auto bannerShown = [&] {
        return Mediation().ViewOf(engine::AdFormat::Banner, client->BannerAdUnitId).visible;
    };
    MakeManagers();
    PlaceHub();
    ASSERT_TRUE(engine::IsInvoking(ui, "OpenAdsBanner"));
    // 2.9 s and then 3.1 s in total bracket the 3 s delay from both sides.
    Seconds(2.9f);
    EXPECT_FALSE(bannerShown());
    Seconds(0.2f);
    EXPECT_TRUE(bannerShown());

    // Hidden by hand, so a banner seen later can only come from a new request. Enabling the hub
    // again starts a full 3 s wait.
    client->ToggleBanner(false);
    ui->SetEnabled(false);
    ui->SetEnabled(true);
    Seconds(2.9f);
    EXPECT_FALSE(bannerShown()) << "again only after 3 s";
    Seconds(0.2f);
    EXPECT_TRUE(bannerShown());
}

TEST_F(UiHubTest, StartsWithoutTheGiftAndChestPanels) {
    MakeManagers();
    PlaceHub();
    Step(2);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
    EXPECT_EQ(ui->GiftMenu(), nullptr);
    EXPECT_EQ(ui->LuckyChests(), nullptr);
}

}  // namespace
