/*
 * Loads a whole canvas tree from scene JSON and checks that the fields reach the components and
 * behave in a running frame. The tree is parsed and built by SceneFile, placed in the active scene
 * and stepped once for layout; then rectangles, references, a touch and the drawn alpha are
 * compared. The second test spoils one value at a time in the same text and expects the build to
 * throw.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/data/SceneFile.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine::test {

namespace {
// At match 0 the width sets the scale, which is 1 on the fixture's 1080 x 1920 screen, so units
// equal pixels. The button's targetGraphic names id 3, its own object, and must resolve to the
// Image there.
const char* HUD = R"({"objects": [
  {"id": 1, "name": "HUD", "components": [
     {"type": "RectTransform"},
     {"type": "Canvas", "fields": {"sortingOrder": 3}},
     {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
        "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}},
     {"type": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": true, "blocksRaycasts": true}}],
   "children": [
     {"id": 2, "name": "Progress", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1],
           "pivot": [0.5, 1], "anchoredPosition": [0, -20], "sizeDelta": [-100, 40]}},
        {"type": "Image", "fields": {"color": "#33cc55", "type": "Filled",
           "fillMethod": "Horizontal", "fillAmount": 0.75, "raycastTarget": false}}]},
     {"id": 3, "name": "Pause", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0],
           "pivot": [1, 0], "anchoredPosition": [-10, 10], "sizeDelta": [120, 120]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"interactable": true, "targetGraphic": {"id": 3}}}],
      "children": [
        {"id": 4, "name": "Label", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
              "sizeDelta": [0, 0]}},
           {"type": "Text", "fields": {"text": "II", "fontSize": 60,
              "alignment": "MiddleCenter", "color": [1, 1, 1, 1]}}]}]}]}]})";
}  // namespace

TEST_F(UiFixture, CanvasTreeLoadsFromEditorFields) {
    auto roots = SceneFile::BuildTrees(SceneFile::Parse(HUD, "hud.json"), "hud.json");
    ASSERT_EQ(roots.size(), 1u);
    // BuildTrees only returns the roots; the tree has to be put in a scene before a Step can lay
    // it out.
    engine->PlaceInScene(roots[0], engine->activeScene());
    host->Step();
    GameObject* hud = roots[0];
    EXPECT_EQ(hud->GetComponent<Canvas>()->sortingOrder, 3);
    auto* bar = hud->transform()->Find("Progress")->gameObject()->GetComponent<Image>();
    EXPECT_EQ(bar->fillAmount(), 0.75f);
    EXPECT_EQ(bar->type, ImageType::Filled);
    Rect px = PixelRect(bar->rectTransform());
    // The parent's 1080 minus 100 from sizeDelta gives 980; the top edge hangs 20 below 1920, at
    // 1900.
    EXPECT_NEAR(px.width, 980.f, 0.01f);
    EXPECT_NEAR(px.y + px.height, 1900.f, 0.01f);
    auto* pause = hud->transform()->Find("Pause")->gameObject()->GetComponent<Button>();
    EXPECT_EQ(pause->targetGraphic.get(), pause->GetComponent<Image>());
    auto* label = hud->transform()->Find("Pause/Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    // Half-transparent through the group, and the pause button in the lower-right corner clicks.
    int clicks = 0;
    pause->onClick.AddListener([&] { ++clicks; });
    // The button covers x 950 to 1070 and y 10 to 130, so this point is inside. Press and release
    // get a Step each, so they are handled in separate frames.
    Input::InjectTouchDown(0, {1000.f, 60.f});
    host->Step();
    Input::InjectTouchUp(0, {1000.f, 60.f});
    host->Step();
    EXPECT_EQ(clicks, 1);
    for (const Quad2D& q : Quads().quads())
        EXPECT_LE(q.color.a, 0.5f);
}

TEST_F(UiFixture, BadFieldValueRefusesTheFile) {
    std::string bad = HUD;
    // The length of 12 includes the quotes. If the HUD text loses this match, replace throws
    // out_of_range and the test fails instead of passing unnoticed.
    bad.replace(bad.find("\"Horizontal\""), 12, "\"Sideways\"");
    EXPECT_THROW(SceneFile::BuildTrees(SceneFile::Parse(bad, "hud.json"), "hud.json"),
                 std::runtime_error);
    std::string badSprite = HUD;
    // The closing brace right after the type limits the match to the Pause image; the Progress
    // image has fields. A number is no valid sprite reference.
    badSprite.replace(badSprite.find("{\"type\": \"Image\"}"), 17,
                      R"({"type": "Image", "fields": {"sprite": 5}})");
    EXPECT_THROW(SceneFile::BuildTrees(SceneFile::Parse(badSprite, "hud.json"), "hud.json"),
                 std::runtime_error);
}

}  // namespace engine::test
