/*
 * Builds the play scene's UI from JSON text and checks that it works once placed, so the type and
 * field names in the text must agree with the code. Links between components are given by id and
 * may point into another tree, as the hub's do. The trees are built first, the manager's two
 * references are set by hand, and only then are the roots placed in the scene. After a second of
 * frames the bar, the background and the floating text are exercised through the hub.
 */
#include <string>

#include "platform/data/SceneFile.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Image.h"
#include "ui/GameUiFixture.h"
#include "ui/panels/ActiveBackground.h"
#include "ui/panels/PickUpPanel.h"
#include "ui/widgets/CanvasHelper.h"
#include "ui/widgets/CanvasScalerUI.h"

using engine::PlayerPrefs;
using namespace Velmaro::Scripts::UI;

namespace {

// The hub, the bar, the floating text, the canvas widgets and the wallet written as scene data
// by their editor field names, the way the play scene holds them.
const char* SCENE = R"({"objects": [
  {"id": 1, "name": "GameManager", "components": [
    {"type": "GameManager", "id": 2}, {"type": "PickUpGameManager", "id": 3}]},
  {"id": 10, "name": "Canvas", "components": [
    {"type": "RectTransform"}, {"type": "Canvas", "id": 11},
    {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
      "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}},
    {"type": "CanvasScalerUI", "fields": {"AutoScale": true, "width": 1080, "txt": null, "txt2": null}},
    {"type": "CanvasHelper", "fields": {"canvas": {"id": 11}, "safeAreaTransform": {"id": 13}}}],
   "children": [
    {"id": 12, "name": "SafeArea", "components": [{"type": "RectTransform", "id": 13}], "children": [
      {"id": 20, "name": "Dim", "active": false, "components": [{"type": "RectTransform"}]},
      {"id": 21, "name": "Dim2", "active": false, "components": [{"type": "RectTransform"}]},
      {"id": 30, "name": "FlyingText", "components": [{"type": "RectTransform"},
        {"type": "FlyingText", "id": 31, "fields": {"text": {"id": 33}, "targetPosY": 500,
          "targetScale": 1.75, "flyDuration": 1, "fadeDuration": 0.5, "flyEase": "OutQuad",
          "fadeEase": "OutSine"}}],
       "children": [{"id": 32, "name": "Label", "active": false, "components": [
         {"type": "RectTransform"}, {"type": "Text", "id": 33}]}]},
      {"id": 40, "name": "CoinsAndKeys", "components": [{"type": "RectTransform"},
        {"type": "PickUpPanel", "id": 41, "fields": {"keyHolder": {"id": 43}, "coinHolder": {"id": 45},
          "coinText": {"id": 47}, "keyIcons": [{"id": 49}, {"id": 51}, {"id": 53}],
          "coinSoundClip": null, "duration": 0.25, "coinUpdateDuration": 0.3, "height": 120,
          "flyEase": "Linear", "coinUpdateEase": "OutQuad"}}],
       "children": [
        {"id": 42, "name": "Keys", "components": [{"type": "RectTransform", "id": 43}], "children": [
          {"id": 48, "name": "Key0", "components": [{"type": "RectTransform"}, {"type": "Image", "id": 49}]},
          {"id": 50, "name": "Key1", "components": [{"type": "RectTransform"}, {"type": "Image", "id": 51}]},
          {"id": 52, "name": "Key2", "components": [{"type": "RectTransform"}, {"type": "Image", "id": 53}]}]},
        {"id": 44, "name": "Coins", "components": [{"type": "RectTransform", "id": 45}], "children": [
          {"id": 46, "name": "CoinText", "components": [{"type": "RectTransform"}, {"type": "Text", "id": 47}]}]}]}]}]},
  {"id": 60, "name": "UIManager", "components": [{"type": "UIManager", "id": 61, "fields": {
    "gameManager": {"id": 2}, "flyingText": {"id": 31}, "coinsAndKeys": {"id": 41},
    "fadeBackground": {"id": 20}, "secondFadeBackground": {"id": 21}}}]}
]})";

class UiSceneFileTest : public GameUiFixture {};

TEST_F(UiSceneFileTest, TheEditorFieldsWireAPlayableBar) {
    // Differs from the totals used for the bar built in code; one key must light just one of the
    // three slots.
    PlayerPrefs::SetInt("_collectedCoins", 25);
    PlayerPrefs::SetInt("_collectedKeys", 1);
    auto roots =
        engine::SceneFile::BuildTrees(engine::SceneFile::Parse(SCENE, "ui.json"), "ui.json");
    // Roots come in the order of the text: the game manager, the canvas tree, the hub. The lookups
    // by index below rely on it.
    ASSERT_EQ(roots.size(), 3u);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logs.empty()) << logs.front().second;
    auto* manager = roots[0]->GetComponent<GameManager>();
    auto* hub = roots[2]->GetComponent<UIManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(hub, nullptr);
    // The game manager's own references are its owner's to register.
    manager->pickUpGameManager = roots[0]->GetComponent<PickUpGameManager>();
    manager->uiManager = hub;
    // Placed after all the links are set, since they cross trees: the hub points to the bar under
    // the canvas, and the manager points to the hub.
    for (engine::GameObject* root : roots)
        eng().PlaceInScene(root, eng().activeScene());
    // Well past the 0.3 s coinUpdateDuration in the text, so the label has reached its total.
    Seconds(1.f);

    ASSERT_NE(hub->CoinsAndKeys(), nullptr);
    ASSERT_NE(hub->FlyingText(), nullptr);
    EXPECT_EQ(hub->gameManager.get(), manager);
    PickUpPanel* bar = hub->CoinsAndKeys();
    EXPECT_EQ(bar->coinText->text(), "25");
    ASSERT_EQ(bar->keyIcons.size(), 3u);
    // Slots follow the order of the id list 49, 51, 53, so the single key lights the first.
    EXPECT_TRUE(bar->keyIcons[0]->gameObject()->activeSelf());
    EXPECT_FALSE(bar->keyIcons[1]->gameObject()->activeSelf());

    // "Dim" is inactive in the text, so only this message can have turned it on.
    engine::MessageBroker::Default().Publish(ActiveBackground{BackgroundType::Main, true});
    EXPECT_TRUE(hub->fadeBackground->activeSelf());

    hub->FlyingText()->SetText("GO!");
    hub->FlyingText()->ShowInEffect();
    // The label also starts inactive. One frame is far short of the 1 s flight, so the text is
    // still showing when it is checked.
    Step();
    EXPECT_TRUE(hub->FlyingText()->text->gameObject()->activeSelf());
    // The list is static and shared by all canvases; the text holds one helper, so a second entry
    // would be a leftover or a double registration.
    EXPECT_EQ(CanvasHelper::helpers.size(), 1u);
}

}  // namespace
