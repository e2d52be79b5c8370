/*
 * Plays the flying text through its shows and reads the label at chosen moments: height, scale,
 * alpha and whether it is active. SetUp takes the overlay, its label and the label's rect, which
 * the helpers then read. Time moves only through Step and Seconds, so the figures in the tests
 * follow from the 1.5 s a show lasts.
 */
#include "ui/GameUiFixture.h"

namespace {

class FlyingTextTest : public GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        overlay = FlyingTextOverlay();
        ASSERT_NE(overlay, nullptr);
        label = overlay->text.get();
        ASSERT_NE(label, nullptr);
        rect = label->GetComponent<engine::RectTransform>();
    }
    float Y() { return rect->anchoredPosition().y; }
    float Scale() { return label->transform()->localScale().x; }

    FlyingText* overlay = nullptr;
    engine::Text* label = nullptr;
    engine::RectTransform* rect = nullptr;
};

TEST_F(FlyingTextTest, RisesGrowsFadesAndEndsHiddenAtItsStart) {
    EXPECT_FALSE(label->gameObject()->activeSelf());
    overlay->SetSize(120.f);
    overlay->SetText("GO!");
    overlay->ShowInEffect();
    Step();
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->text(), "GO!");
    EXPECT_FLOAT_EQ(label->fontSize(), 120.f);
    // Just short of the end of the rise: high and large already, alpha still full.
    Seconds(0.98f);
    EXPECT_GT(Y(), 400.f);
    EXPECT_GT(Scale(), 1.6f);
    EXPECT_NEAR(label->color.w, 1.f, 0.05f) << "the fade starts after the rise";
    Seconds(0.3f);
    EXPECT_LT(label->color.w, 0.8f);
    Seconds(0.3f);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Y(), 0.f);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    EXPECT_FLOAT_EQ(label->color.w, 1.f);
}

TEST_F(FlyingTextTest, AShowDuringAShowStartsOverWithTheNewText) {
    overlay->ShowInEffect();
    // Past the rise but before the 1.5 s end, so the second show has to reset height and alpha.
    Seconds(1.2f);
    overlay->SetSize(80.f);
    overlay->SetText("GET KEY!");
    overlay->ShowInEffect();
    Step();
    EXPECT_LT(Y(), 100.f);
    EXPECT_NEAR(label->color.w, 1.f, 1e-4f);
    // 2.5 s after the first show began. Had its end still been pending, it would have hidden the
    // label 0.3 s into the second show.
    Seconds(1.3f);
    EXPECT_TRUE(label->gameObject()->activeSelf()) << "the new show runs its full 1.5 s";
    EXPECT_EQ(label->text(), "GET KEY!");
    Seconds(0.3f);
    EXPECT_FALSE(label->gameObject()->activeSelf());
}

TEST_F(FlyingTextTest, AShowBeforeTheFirstActivationPlaysOnceActive) {
    engine::GameObject* hidden = eng().CreateGameObject("Overlay", true);
    // Under an inactive parent the instance is not active in the hierarchy when ShowInEffect is
    // called, so the show has to wait for the parent.
    hidden->SetActive(false);
    eng().PlaceInScene(hidden, nullptr);
    auto* tpl = engine::Resources::Get().Load<engine::GameObject>("templates/ui/FlyingText");
    engine::GameObject* go = engine::Instantiate(tpl, hidden->transform(), false);
    auto* text = go->GetComponent<FlyingText>();
    text->SetText("+1");
    text->ShowInEffect();
    EXPECT_TRUE(text->IsShowing());
    hidden->SetActive(true);
    Step();
    EXPECT_TRUE(text->text->gameObject()->activeInHierarchy());
    EXPECT_EQ(text->text->text(), "+1");
    Seconds(1.6f);
    EXPECT_FALSE(text->text->gameObject()->activeSelf());
}

TEST_F(FlyingTextTest, DestroyingItDuringAShowEndsTheShow) {
    overlay->ShowInEffect();
    Seconds(0.5f);
    engine::Destroy(overlay->gameObject());
    // Runs to 2.0 s, past the 1.5 s at which the show would have ended, so a leftover step would
    // have had its turn.
    Seconds(1.5f);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
}

}  // namespace
