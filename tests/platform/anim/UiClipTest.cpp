/*
 * Plays a fade-out clip, written as JSON, on a real UI hierarchy of canvas, panel and icon. The
 * fixture parses the clip, makes it the one state of a controller and attaches an animator to the
 * panel, so playback starts with the first step. The test then follows the values from the
 * animated components to the drawn quad and the pointer raycast, halfway through and after the
 * end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Overlay2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A panel's fade-out as content writes it: the group fades over 1 s while its icon turns
// red and goes half transparent. One property is misspelt.
const char* FADE_OUT = R"({"type": "AnimationClip", "fields": {"length": 1, "curves": [
  {"path": "", "property": "CanvasGroup.alpha", "keys": [[0, 1], [1, 0]]},
  {"path": "Icon", "property": "Image.color.g", "keys": [[0, 1], [1, 0.2]]},
  {"path": "Icon", "property": "Image.color.b", "keys": [[0, 1], [1, 0.2]]},
  {"path": "Icon", "property": "Graphic.color.a", "keys": [[0, 1], [0.5, 0.5]]},
  {"path": "Icon", "property": "Image.colour.r", "keys": [[0, 0], [1, 0]]}]}})";

constexpr Vector2 CENTRE{270.f, 480.f};

class UiClipTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Both registrations come before the clip is built and bound, since its type and the
        // curves' properties are looked up by name.
        RegisterUiTypes();
        RegisterAnimTypes();
        eng().CreateScene("Test");
        UiSystem::Get().drawMode = UiSystem::DrawMode::Always;
        GameObject* canvas = eng().CreateGameObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        panel = eng().CreateGameObject("Panel");
        panel->transform()->SetParent(canvas->transform(), false);
        panel->AddComponent<RectTransform>()->SetSizeDelta({300.f, 300.f});
        group = panel->AddComponent<CanvasGroup>();
        GameObject* iconObject = eng().CreateGameObject("Icon");
        iconObject->transform()->SetParent(panel->transform(), false);
        iconObject->AddComponent<RectTransform>()->SetSizeDelta({100.f, 100.f});
        icon = iconObject->AddComponent<Image>();

        // BuildAsset hands over ownership through a more general pointer, which is released into
        // the typed one. The cast is unchecked and holds because the JSON declares its type as
        // AnimationClip.
        clip.reset(static_cast<AnimationClip*>(
            SceneFile::BuildAsset(SceneFile::Parse(FADE_OUT, "FadeOut.json"), "FadeOut.json")
                .release()));
        clip->SetName("FadeOut");
        // As the one state it is also the default, and with no transitions it stays at its last
        // keys once the clip has ended.
        controller.states = {{"FadeOut", clip.get(), 1.f}};
        panel->AddComponent<Animator>()->controller = &controller;
    }
    void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }
    // The icon has the only Image here, so its quad comes first. If nothing was drawn, at() throws
    // instead of reading past the end.
    const Quad2D& IconQuad() { return Overlay2D::List().quads().at(0); }

    std::unique_ptr<AnimationClip> clip;
    AnimatorController controller;
    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    Image* icon = nullptr;
};

}  // namespace

TEST_F(UiClipTest, ClipFadesTheGroupAndTintsTheImage) {
    Seconds(0.5f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(icon->color.r, 1.f);  // not keyed, left alone
    // Halfway from 1 to 0.2 is 1 - 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(icon->color.g, 0.6f, 0.03f);
    EXPECT_NEAR(icon->color.b, 0.6f, 0.03f);
    EXPECT_NEAR(icon->color.a, 0.5f, 0.01f);
    // What is drawn: the image's own alpha times the group's.
    EXPECT_NEAR(IconQuad().color.g, 0.6f, 0.03f);
    // The icon's 0.5 times the group's 0.5. The icon's own alpha stays at 0.5 from here on, as its
    // last key is at 0.5 s.
    EXPECT_NEAR(IconQuad().color.a, 0.25f, 0.03f);
    EXPECT_NE(EventSystem::Get().RaycastTopmost(CENTRE), nullptr);
    // Brings the total to 1.1 s, past the clip's end, so the exact final keys can be compared.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_FLOAT_EQ(icon->color.g, 0.2f);
    EXPECT_TRUE(Overlay2D::List().quads().empty());  // nothing left to draw
    // Faded out by the clip, the panel no longer catches the pointer.
    EXPECT_EQ(EventSystem::Get().RaycastTopmost(CENTRE), nullptr);
    // The misspelt property is named once; the rest animated regardless.
    EXPECT_EQ(LogCount("'Image.colour.r' is not an animatable property"), 1);
}
