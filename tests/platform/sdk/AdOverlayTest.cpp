/*
 * Drives full-screen and banner ads through AdMediation and checks what ends up in Overlay2D's
 * quad list, the shapes drawn over the game. No pixels are compared: a glyph is counted as a
 * textured quad with an alpha mask, so a caption is recognised by where its glyphs lie and how
 * many there are. ShowRewarded takes an ad from SDK key to first drawn frame, in the order
 * initialize, load, show. The screen's y axis grows upward, so the bottom banner starts at y = 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SdkTestFixture.h"
#include "platform/core/Application.h"
#include "platform/data/Resources.h"
#include "platform/render/Overlay2D.h"
#include "platform/sdk/AdMediation.h"

using namespace engine;

namespace {

// All four edges are widened by half a unit, so a corner at x = -0.4 still counts as inside a
// rectangle that starts at 0. One corner beyond that rules the quad out.
bool Inside(const Quad2D& q, const Rect& r) {
    for (const Vector2& c : q.corners)
        if (c.x < r.x - 0.5f || c.x > r.xMax() + 0.5f || c.y < r.y - 0.5f || c.y > r.yMax() + 0.5f)
            return false;
    return true;
}
// Glyphs drawn inside a rectangle of the screen.
int GlyphsIn(const Rect& r) {
    int n = 0;
    // Spaces leave no quad behind, so the expected counts in the tests are the visible characters
    // of a caption. Untextured quads such as the card and the close button are left out.
    for (const Quad2D& q : Overlay2D::List().quads())
        if (q.alphaMask && q.texture && Inside(q, r)) ++n;
    return n;
}
int Glyphs() {
    // A rectangle from -1e6 to 1e6 on both axes, large enough to hold whatever is on the screen.
    return GlyphsIn({-1e6f, -1e6f, 2e6f, 2e6f});
}

class AdOverlayTest : public SdkTest {
protected:
    AdMediation& Ads() {
        Engine();
        return AdMediation::Get();
    }
    // The ASSERT lines leave this helper but not the calling test, which goes on after a failed
    // load. The last Step gives the shown ad a frame in which to draw itself.
    void ShowRewarded(const std::string& placement) {
        Settings().ads.eventThread = EventThread::Main;
        Settings().ads.showSeconds = 30.f;  // stays up while the test looks at it
        Settings().ads.countdownSeconds = 3.f;
        Ads().SetSdkKey("test-key");
        Ads().InitializeSdk();
        ASSERT_TRUE(StepUntil([&] { return Ads().IsInitialized(); }));
        Ads().LoadRewardedAd("r");
        ASSERT_TRUE(StepUntil([&] { return Ads().IsRewardedAdReady("r"); }));
        Ads().ShowRewardedAd("r", placement);
        Host().Step();
    }
    // Asks the view for the rectangle instead of repeating its numbers, so the tests follow the
    // button if its layout changes.
    Rect Button() const {
        return FullScreenAdView::CloseButtonRect(static_cast<float>(Screen::width()),
                                                 static_cast<float>(Screen::height()));
    }
};

}  // namespace

TEST_F(AdOverlayTest, RewardedAdSaysWhatItIsCountsDownThenOffersTheCloseButton) {
    ShowRewarded("level_end");
    const FullScreenAdView& view = Ads().fullScreenView();
    EXPECT_EQ(view.title(), "Test ad \u00b7 Rewarded");
    EXPECT_EQ(view.placementLine(), "Placement: level_end");
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Title and placement are written on the card, the seconds left where the button will be.
    EXPECT_GE(GlyphsIn({0, h * 0.5f, w, h * 0.25f}), 15);
    // This strip, from 0.45 to 0.55 of the height, reaches below the one above it. "Placement:
    // level_end" has 19 visible characters, the title has 15.
    EXPECT_GE(GlyphsIn({0, h * 0.45f, w, h * 0.1f}), 15);
    EXPECT_EQ(view.CountdownNumber(), 3);
    EXPECT_EQ(GlyphsIn(Button()), 1);
    int glyphs = Glyphs();

    // 3 - 1.2 leaves 1.8 seconds, shown as 2: a part of a second counts as a whole one. After 2
    // more seconds the countdown is over and its digit is gone.
    StepSeconds(1.2f);
    EXPECT_EQ(view.CountdownNumber(), 2);
    EXPECT_EQ(Glyphs(), glyphs);  // still one digit: the rest is unchanged
    StepSeconds(2.f);
    EXPECT_EQ(view.CountdownNumber(), 0);
    EXPECT_EQ(GlyphsIn(Button()), 0);
    // The close button: a light square exactly where the window's clicks test for it.
    bool closeButton = false;
    // The button is known by three things: no texture, a red part above 0.9, and a first corner
    // exactly at the rectangle's x and y.
    for (const Quad2D& q : Overlay2D::List().quads())
        closeButton = closeButton || (!q.texture && q.color.r > 0.9f &&
                                      q.corners[0] == Vector2(Button().x, Button().y));
    EXPECT_TRUE(closeButton);
    // The text after << is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(Warnings().empty()) << Warnings().front();
    Ads().CloseShownAd();
    Host().Step();
    EXPECT_EQ(Glyphs(), 0);
}

TEST_F(AdOverlayTest, AdWithoutPlacementAndAppOpenAdsNameThemselves) {
    ShowRewarded("");
    EXPECT_EQ(Ads().fullScreenView().placementLine(), "No placement");
    Ads().CloseShownAd();

    // A view can also run without AdMediation, between its own Begin and End. That reaches the app
    // open title directly.
    FullScreenAdView standalone;
    standalone.Begin(AdFormat::AppOpen, "", 2.f, false, nullptr, nullptr);
    EXPECT_EQ(standalone.title(), "Test ad \u00b7 App open");
    standalone.End();
}

TEST_F(AdOverlayTest, BannerBandSaysTestBannerAndHasTheAdvertisedHeight) {
    Settings().ads.eventThread = EventThread::Main;
    Ads().SetSdkKey("test-key");
    Ads().InitializeSdk();
    ASSERT_TRUE(StepUntil([&] { return Ads().IsInitialized(); }));
    Ads().CreateBanner("b", AdViewPosition::BottomCenter);
    ASSERT_TRUE(StepUntil([&] { return Ads().ViewOf(AdFormat::Banner, "b").loaded; }));
    Ads().ShowBanner("b");
    Host().Step();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float band = AdMediation::BannerHeight(h);
    // The height is 7% of the screen but at least 50. A height of 1920 gives 134.4, while 400
    // would give 28 and is raised to 50.
    EXPECT_FLOAT_EQ(band, std::max(50.f, h * 0.07f));
    // Finds the highest corner among all quads. It must equal the band's height, so the test also
    // fails when the banner is drawn too low.
    float top = 0.f;
    for (const Quad2D& q : Overlay2D::List().quads())
        for (const Vector2& c : q.corners)
            top = std::max(top, c.y);
    EXPECT_FLOAT_EQ(top, band);                // nothing of the banner reaches above the band
    EXPECT_EQ(GlyphsIn({0, 0, w, band}), 10);  // "Test banner"
    EXPECT_EQ(AdMediation::BannerHeight(1920.f), 1920.f * 0.07f);
    EXPECT_EQ(AdMediation::BannerHeight(400.f), 50.f);
}

TEST_F(AdOverlayTest, MissingCaptionFontIsOneWarningAndTheAdStillShows) {
    // The resource root is shared by the whole process. It is put back before the checks, because
    // a failing ASSERT would leave the test early and keep the empty folder for later tests.
    std::string root = Resources::Root();
    std::filesystem::path empty = std::filesystem::path(dataPath) / "no-assets";
    std::filesystem::create_directories(empty);
    Resources::SetRoot(empty.string());
    ShowRewarded("x");
    // Half a second of further stepping with the font still missing, so a warning repeated while
    // the ad is up would show in the count.
    StepSeconds(0.5f);
    Resources::SetRoot(root);
    EXPECT_TRUE(Ads().IsShowingFullScreenAd());
    EXPECT_FALSE(Overlay2D::List().quads().empty());  // the cover and card
    EXPECT_EQ(Glyphs(), 0);
    std::vector<std::string> w = Warnings();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NE(w[0].find("fonts/DejaVuSans-Bold.ttf is missing"), std::string::npos) << w[0];
}
