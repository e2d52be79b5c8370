/*
 * Checks the loading scene that ships with the app, not one written by a test: the resource root
 * is left alone and the real build list is loaded. The scene is loaded directly and no frame is
 * stepped, so the values seen are the ones it starts with. The checks then go from the camera to
 * the bar, the canvas scaler and the title text.
 */
#include <string>

#include "framework/app/AppTypes.h"
#include "framework/app/LoadingScene.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Skybox.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class LoadingContentTest : public EngineFixture {};

// The shipped loading screen: a sky behind the main camera, a scaled canvas and the bar wired to
// the loading component, starting empty.
TEST_F(LoadingContentTest, ShippedLoadingSceneIsWired) {
    // Must come before the load, because the scene file names its components by type.
    RegisterAppTypes();
    std::string error;
    ASSERT_TRUE(SceneManager::LoadBuildList(error)) << error;
    // The order matters: index 0 is the scene loaded at start-up, and the loading screen goes on
    // to the one after it.
    ASSERT_EQ(SceneManager::GetSceneNameByBuildIndex(0), "Loading");
    ASSERT_EQ(SceneManager::GetSceneNameByBuildIndex(1), "Gameplay");
    // Loads at once, so the objects can be looked up without stepping a frame.
    ASSERT_TRUE(SceneManager::Get().LoadNow(0, LoadSceneMode::Single, error)) << error;

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* sky = cam->GetComponent<Skybox>();
    ASSERT_NE(sky, nullptr);
    EXPECT_TRUE(sky->material);

    auto* screen = FindObjectOfType<LoadingScene>();
    ASSERT_NE(screen, nullptr);
    Image* bar = screen->loadingBar.get();
    // Fails when the component's reference to the bar was not resolved from the scene file.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->type, ImageType::Filled);
    EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.f);

    auto* canvas = FindObjectOfType<Canvas>();
    ASSERT_NE(canvas, nullptr);
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode, ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution, Vector2(1080.f, 1920.f));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f);

    bool title = false;
    // Other texts may be present; one of them must have both the title and a font.
    for (Text* t : Engine::Get().FindObjectsOfType<Text>())
        title = title || (t->text() == "SKYROLL" && t->font());
    EXPECT_TRUE(title);
}

}  // namespace
