/*
 * Draws frames in a window and judges them by pixels read back from a saved PNG. A test builds a
 * small scene, sets window.screenshotPath, runs some frames with window.Run, then loads the file
 * and samples it with Pixel or measures it with BrightBox. One test instead counts live GL objects
 * around GLRenderer::CompileProgram. Each test skips when no window can be opened, and GL calls or
 * frames come after Open because they need its context. Thresholds are wide enough to allow for
 * shading and rounding.
 */
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "RenderTestFixture.h"
#include "platform/core/Transform.h"
#include "platform/data/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TextureLoader.h"
#include "platform/render/WindowHost.h"

using namespace engine;

// Draws a real frame in a window (under Xvfb in ctest) and checks pixels of the saved PNG.
class Screenshot : public RenderTest {
protected:
    // Skipping returns before the base set-up, so no engine or host is created. GoogleTest still
    // calls TearDown after a skip here, which then runs with both pointers null and sink at 0.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        RenderTest::SetUp();
    }
    // Puts a builtin mesh into the scene under the mesh's own name. The material is shared by
    // pointer and still belongs to the caller, so it must outlive the frames that draw it. The
    // object is returned so that a test can move it, hide it or change its layer.
    GameObject* Shape(const char* mesh, Vector3 pos, Vector3 scale, Material* m) {
        GameObject* go = engine->CreateGameObject(mesh);
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<MeshFilter>()->SetMesh(
            Resources::Get().Load<Mesh>(std::string("builtin/") + mesh));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
        return go;
    }
    // Screen y runs up from the bottom while image rows run down from the top, so y is flipped: in
    // a 960-high image, screen y 958 is row 1. A point outside the image takes the nearest edge
    // pixel. Only x and y are used, so the result of WorldToScreenPoint can be passed in as it is.
    Color Pixel(const Texture& t, Vector3 screen) {
        int x = Mathf::Clamp(static_cast<int>(screen.x), 0, t.width - 1);
        int y = Mathf::Clamp(t.height - 1 - static_cast<int>(screen.y), 0, t.height - 1);
        const uint8_t* p = &t.pixels[(static_cast<size_t>(y) * t.width + x) * 4];
        return Color(p[0], p[1], p[2], p[3]) / 255.f;
    }
};

TEST_F(Screenshot, SkyLitCubeAndSphereShadow) {
    WindowHost& window = engine->Service<WindowHost>();
    if (!window.Open("render test", 540, 960)) GTEST_SKIP() << "no GL 3.3 window here";
    ASSERT_NE(window.renderer(), nullptr) << "the GL renderer did not start";

    Material sky, ground, red, white;
    sky.shader = MaterialShader::SkyGradient;
    sky.skyTopColor = {0.1f, 0.35f, 0.9f, 1};
    sky.skyHorizonColor = {0.7f, 0.85f, 1.f, 1};
    // No clouds and no fog, so the sampled pixels show the sky gradient and the materials without
    // anything mixed in.
    sky.cloudCover = 0.f;
    ground.color = {0.85f, 0.85f, 0.8f, 1};
    red.color = {0.9f, 0.15f, 0.1f, 1};
    white.color = {0.95f, 0.95f, 0.95f, 1};
    RenderSettings::SetSkybox(&sky);
    RenderSettings::SetFog(false);

    GameObject* camGo = engine->CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 4, -7});
    camGo->transform()->LookAt(Vector3(0, 0.5f, 0));
    Camera* cam = camGo->AddComponent<Camera>();
    GameObject* sunGo = engine->CreateGameObject("Sun");
    sunGo->transform()->SetEulerAngles({60, 20, 0});
    sunGo->AddComponent<Light>()->shadowStrength = 0.8f;

    Shape("plane", {0, 0, 0}, {2, 1, 2}, &ground);
    Shape("cube", {0, 0.5f, 0}, {1, 1, 1}, &red);
    const Vector3 ball{2.2f, 1.6f, 0.5f};
    Shape("sphere", ball, {1, 1, 1}, &white);

    window.screenshotPath =
        (std::filesystem::temp_directory_path() / "skyroll_render_shot.png").string();
    // Stop here if anything was logged: a shader or upload error explains a wrong picture better
    // than the pixel checks below would.
    window.Run(3);
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto shot = TextureLoader::LoadFile(window.screenshotPath);
    // WorldToScreenPoint gives positions in the window's pixels, so the saved image must have the
    // same size for them to hit the right spot.
    ASSERT_EQ(shot->width, window.drawableWidth());

    Color top = Pixel(*shot, {shot->width / 2.f, shot->height - 2.f, 0});
    EXPECT_GT(top.b, 0.7f);
    EXPECT_GT(top.b, top.r + 0.3f) << "sky blue at the top";
    Color centre = Pixel(*shot, cam->WorldToScreenPoint({0, 0.5f, 0}));
    EXPECT_GT(centre.r, centre.g + 0.3f) << "the red cube at the centre";
    // Where the sun's ray through the sphere's centre meets the ground: the sphere's shadow.
    Vector3 toLight = -sunGo->transform()->forward();
    Vector3 shadowAt = ball - toLight * (ball.y / toLight.y);
    Color shadow = Pixel(*shot, cam->WorldToScreenPoint(shadowAt));
    // Ground on the other side of the cube, clear of the sphere's shadow. Comparing the two spots
    // tests the shadow itself, without depending on how bright the light is.
    Color open = Pixel(*shot, cam->WorldToScreenPoint({-3.5f, 0, -2.f}));
    EXPECT_LT(shadow.g + 0.15f, open.g) << "the ground under the sphere is darker";
    EXPECT_GT(open.g, 0.5f) << "lit ground is bright";
    window.Close();
}

TEST_F(Screenshot, EveryShippedSkyDrawsItsOwnColours) {
    WindowHost& window = engine->Service<WindowHost>();
    if (!window.Open("sky test", 270, 480)) GTEST_SKIP() << "no GL 3.3 window here";
    GameObject* camGo = engine->CreateGameObject("Main Camera");
    // Tilts the view by 10 degrees so that the top rows of the image show sky.
    camGo->transform()->SetEulerAngles({-10, 0, 0});
    Camera* cam = camGo->AddComponent<Camera>();
    (void)cam;
    Material course;
    course.color = {0.95f, 0.93f, 0.9f, 1};
    Shape("cube", {0, -3, 12}, {4, 1, 30}, &course);
    engine->CreateGameObject("Sun")->AddComponent<Light>()->transform()->SetEulerAngles(
        {50, -30, 0});
    // Each sky's top colour is compared with all the earlier ones, so the seven skies are checked
    // in 21 pairs. The distance is taken over red, green and blue, each from 0 to 1.
    std::vector<Color> tops;
    for (const char* name : {"BrightDay", "Sunset", "Dawn", "Night", "Candy", "Storm", "Mint"}) {
        SCOPED_TRACE(name);
        Material* sky = Resources::Get().Load<Material>(std::string("skyboxes/") + name);
        ASSERT_NE(sky, nullptr);
        RenderSettings::SetSkybox(sky);
        window.screenshotPath =
            (std::filesystem::temp_directory_path() / (std::string("skyroll_sky_") + name + ".png"))
                .string();
        // Run takes a total frame count, not a number of frames to add, so one more than the count
        // so far draws a single new frame with the sky just set.
        window.Run(engine->frameCount() + 1);
        auto shot = TextureLoader::LoadFile(window.screenshotPath);
        Color top = Pixel(*shot, {shot->width / 2.f, shot->height - 2.f, 0});
        for (const Color& other : tops)
            EXPECT_GT(glm::length(Vector3(top - other)), 0.05f) << "two skies look alike";
        tops.push_back(top);
    }
    window.Close();
}

// Live GL shader and program objects; names are small integers handed out from 1.
static int LiveGlObjects() {
    // Needs a current GL context. A shader that was marked for deletion but is still attached to a
    // live program still answers true to glIsShader, so this also counts shaders held by a leaked
    // program.
    int n = 0;
    for (GLuint id = 1; id < 2048; ++id)
        n += (glIsShader(id) ? 1 : 0) + (glIsProgram(id) ? 1 : 0);
    return n;
}

TEST_F(Screenshot, AProgramThatFailsLeavesNoShaderOrProgramBehind) {
    WindowHost& window = engine->Service<WindowHost>();
    if (!window.Open("shader test", 64, 64)) GTEST_SKIP() << "no GL 3.3 window here";
    const char* goodVs = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }";
    const char* goodFs = "#version 330 core\nout vec4 o;\nvoid main() { o = vec4(1.0); }";
    // Fails to compile because of the undeclared name. The next source compiles but has no main,
    // so its error appears only at the link, after both shaders exist.
    const char* badSource = "#version 330 core\nvoid main() { undeclared = 1.0; }";
    const char* noMainFs = "#version 330 core\nout vec4 o;\nvoid helper() { o = vec4(1.0); }";
    struct Case {
        const char *what, *vs, *fs, *expect;
    } cases[] = {{"vertex stage fails", badSource, goodFs, "shader"},
                 {"fragment stage fails", goodVs, badSource, "shader"},
                 {"link fails", goodVs, noMainFs, "program"}};
    // Taken after the window has opened, so the renderer's own shaders and programs are part of
    // the baseline.
    const int before = LiveGlObjects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            GLRenderer::CompileProgram(c.vs, c.fs, "test");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("test ") + c.expect),
                      std::string::npos)
                << e.what();
        }
        // Each failing case must delete whatever it had created by then: one shader or two, and
        // for the link failure the program as well.
        EXPECT_EQ(LiveGlObjects(), before);
    }
    // On success the caller owns the program. Deleting it alone brings the count back to the
    // baseline, so CompileProgram must have let go of both shaders itself.
    GLuint ok = GLRenderer::CompileProgram(goodVs, goodFs, "test");
    EXPECT_TRUE(glIsProgram(ok));
    glDeleteProgram(ok);
    EXPECT_EQ(LiveGlObjects(), before);
    window.Close();
}

// Pixel box of what is brighter than the background in a saved frame.
struct PixelBox {
    // Starts inside out, so the first bright pixel sets all four edges. If none is found, width()
    // is a large negative number, which the test's minimum width rejects. The edges are inclusive:
    // x0 = 3 and x1 = 5 give a width of 3 and a centre of 4.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
    float cx() const { return (x0 + x1) * 0.5f; }
    float cy() const { return (y0 + y1) * 0.5f; }
};
// Looks at the red byte only. That is enough for a white ball on a background with no red, such as
// the dark blue in the test below.
static PixelBox BrightBox(const Texture& t) {
    PixelBox b;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if (t.pixels[(static_cast<size_t>(y) * t.width + x) * 4] > 128) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
            }
    return b;
}

TEST_F(Screenshot, AResizedWindowKeepsTheBallRoundAndCentred) {
    WindowHost& window = engine->Service<WindowHost>();
    if (!window.Open("resize test", 540, 960)) GTEST_SKIP() << "no GL 3.3 window here";
    ASSERT_NE(window.renderer(), nullptr);
    Material white;
    white.shader = MaterialShader::Unlit;
    white.color = {1, 1, 1, 1};
    RenderSettings::SetFog(false);
    GameObject* camGo = engine->CreateGameObject("Main Camera");
    camGo->transform()->SetPosition({0, 0, -6});
    Camera* cam = camGo->AddComponent<Camera>();
    // A flat background and an unlit white ball leave no shading or sky that BrightBox could
    // mistake for the ball's edge.
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 0.3f, 1};
    Shape("sphere", {0, 0, 0}, {2, 2, 2}, &white);

    struct Size {
        // A square, a wide and a tall window; the last one goes back to the opening size, so both
        // shrinking and growing are covered.
        int w, h;
    } sizes[] = {{540, 540}, {800, 450}, {540, 960}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        SDL_SetWindowSize(window.window(), size.w, size.h);
        window.screenshotPath =
            (std::filesystem::temp_directory_path() / "skyroll_resize_shot.png").string();
        // Three frames follow each resize before the file is read. The same path is written again
        // for every size, and the width and height checks below would catch an image left from the
        // previous one.
        window.Run(engine->frameCount() + 3);
        auto shot = TextureLoader::LoadFile(window.screenshotPath);
        ASSERT_NE(shot, nullptr);
        ASSERT_EQ(shot->width, size.w) << "the window did not take the size";
        ASSERT_EQ(shot->height, size.h);
        const PixelBox b = BrightBox(*shot);
        ASSERT_GT(b.width(), 20) << "no ball in the frame";
        EXPECT_NEAR(b.width(), b.height(), 2) << "the ball is not round";
        // Pixel indices run from 0 to w - 1, so the middle of a 540-wide image is 269.5.
        EXPECT_NEAR(b.cx(), (size.w - 1) * 0.5f, 2.f) << "the ball is off-centre";
        EXPECT_NEAR(b.cy(), (size.h - 1) * 0.5f, 2.f) << "the ball is off-centre";
        // The vertical field of view holds: the ball spans the same share of the height.
        const float share = std::tan(std::asin(1.f / 6.f)) / std::tan(30.f * Mathf::Deg2Rad);
        EXPECT_NEAR(static_cast<float>(b.height()) / size.h, share, 0.02f);
    }
    window.Close();
}

// An image drawn without a CPU copy: the copy goes once it is on the GPU, the picture stays, and
// the pixels come back when the window closes so a new window draws the same image.
TEST_F(Screenshot, AnImageThatDropsItsCpuCopyStillDrawsAcrossWindows) {
    WindowHost& window = engine->Service<WindowHost>();
    if (!window.Open("texture test", 96, 96)) GTEST_SKIP() << "no GL 3.3 window here";
    ASSERT_NE(window.renderer(), nullptr);
    RenderSettings::SetFog(false);
    Texture image(4, 4);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 30, image.pixels[i + 1] = 220, image.pixels[i + 2] = 60;
        image.pixels[i + 3] = 255;
    }
    image.bilinear = false;
    image.keepPixels = false;
    // Copied before the first frame, because the texture's own pixel array is emptied once it has
    // been uploaded.
    const std::vector<uint8_t> original = image.pixels;
    Material shows;
    shows.shader = MaterialShader::Unlit;
    shows.mainTexture = &image;
    GameObject* camGo = engine->CreateGameObject("Main Camera");
    camGo->transform()->SetPosition({0, 0, -3});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 0, 1};
    Shape("cube", {0, 0, 0}, {3, 3, 1}, &shows);
    const std::string path =
        (std::filesystem::temp_directory_path() / "skyroll_gpu_only_shot.png").string();
    // Draws two more frames, saves the last picture and returns its middle pixel, which lies on
    // the cube's textured front face.
    auto centre = [&] {
        window.screenshotPath = path;
        window.Run(engine->frameCount() + 2);
        auto shot = TextureLoader::LoadFile(path);
        return Pixel(*shot, {shot->width / 2.f, shot->height / 2.f, 0});
    };
    // The first pass checks that the pixels leave the CPU and come back when the window closes.
    // The second shows that a new window can upload those restored pixels and draw the same image.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first window" : "second window");
        Color c = centre();
        // The image's green is 220 / 255 = 0.86 and its red 30 / 255 = 0.12, so both limits leave
        // a small margin.
        EXPECT_GT(c.g, 0.8f);
        EXPECT_LT(c.r, 0.2f) << "the image is drawn";
        EXPECT_TRUE(image.pixels.empty()) << "the CPU copy is gone once uploaded";
        EXPECT_TRUE(image.pixelsOnGpuOnly);
        window.Close();
        EXPECT_EQ(image.pixels, original) << "read back as the window closed";
        EXPECT_FALSE(image.pixelsOnGpuOnly);
        // Reopened only between the passes; after the second one the window stays closed.
        if (pass == 0) {
            ASSERT_TRUE(window.Open("texture test", 96, 96));
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// An image edited after upload, even to another size, draws its new pixels through its whole
// mip chain (a grown glyph atlas does this).
TEST_F(Screenshot, AnImageEditedToAnotherSizeDrawsItsNewPixels) {
    WindowHost& window = engine->Service<WindowHost>();
    if (!window.Open("texture test", 96, 96)) GTEST_SKIP() << "no GL 3.3 window here";
    RenderSettings::SetFog(false);
    Texture image;
    image.keepPixels = true;
    // Replaces the image in place, size included. Assigning 255 everywhere sets the alpha, and the
    // loop then overwrites the other three channels.
    auto fill = [&](int size, uint8_t r, uint8_t g) {
        image.width = image.height = size;
        image.pixels.assign(static_cast<size_t>(size) * size * 4, 255);
        for (size_t i = 0; i < image.pixels.size(); i += 4)
            image.pixels[i] = r, image.pixels[i + 1] = g, image.pixels[i + 2] = 40;
        // The changed version marks the pixels as edited, so an image that has already been
        // uploaded is uploaded again.
        ++image.version;
    };
    fill(4, 30, 220);
    Material shows;
    shows.shader = MaterialShader::Unlit;
    shows.mainTexture = &image;
    GameObject* camGo = engine->CreateGameObject("Main Camera");
    // The 6-unit face covers about 13 of the 96 pixels, so the 64-texel image is drawn at roughly
    // 5 texels per pixel, from about the second or third mip level. A level that still held the
    // first image would show green.
    camGo->transform()->SetPosition({0, 0, -40});  // far: the image is drawn from a small mip
    Camera* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 0, 1};
    Shape("cube", {0, 0, 0}, {6, 6, 1}, &shows);
    const std::string path =
        (std::filesystem::temp_directory_path() / "skyroll_edited_image_shot.png").string();
    auto centre = [&] {
        window.screenshotPath = path;
        window.Run(engine->frameCount() + 2);
        auto shot = TextureLoader::LoadFile(path);
        return Pixel(*shot, {shot->width / 2.f, shot->height / 2.f, 0});
    };
    EXPECT_GT(centre().g, 0.8f);
    // Growing from 4 to 64 also lengthens the mip chain from 3 levels to 7, so the old texture
    // storage cannot simply be written over.
    fill(64, 230, 20);
    const Color edited = centre();
    EXPECT_GT(edited.r, 0.8f);
    EXPECT_LT(edited.g, 0.2f) << "the first image's pixels are gone";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A camera into a texture fills it before the screen camera shows it, in the first frame it is
// seen, and is skipped while nothing on screen shows it.
TEST_F(Screenshot, ATextureCameraDrawsWhatItSeesOntoASurfaceInView) {
    WindowHost& window = engine->Service<WindowHost>();
    if (!window.Open("portal test", 96, 96)) GTEST_SKIP() << "no GL 3.3 window here";
    ASSERT_NE(window.renderer(), nullptr);
    RenderSettings::SetFog(false);
    RenderTexture view(64, 64, 16);
    Material shows, red;
    shows.shader = red.shader = MaterialShader::Unlit;
    shows.mainTexture = &view;
    red.color = {1, 0, 0, 1};
    GameObject* screenGo = engine->CreateGameObject("Main Camera");
    screenGo->transform()->SetPosition({0, 0, -3});
    Camera* screen = screenGo->AddComponent<Camera>();
    screen->clearFlags = CameraClearFlags::SolidColor;
    screen->backgroundColor = {0, 0, 0, 1};
    screen->cullingMask = 1;  // the surface, not the red box the texture camera looks at
    GameObject* texGo = engine->CreateGameObject("Texture Camera");
    texGo->transform()->SetPosition({100, 0, -3});
    Camera* texCam = texGo->AddComponent<Camera>();
    texCam->clearFlags = CameraClearFlags::SolidColor;
    // Blue differs from both the screen camera's black and the box's red, so the final pixel tells
    // apart a texture that was never drawn, one that was only cleared, and one that shows the box.
    texCam->backgroundColor = {0, 0, 1, 1};
    texCam->targetTexture = &view;
    // Layer 3 is bit 8 of a culling mask, and the screen camera's mask is 1, so that camera cannot
    // draw the box directly. Any red on screen must have come through the texture.
    Shape("cube", {100, 0, 0}, {4, 4, 1}, &red)->SetLayer(3);
    GameObject* surface = Shape("cube", {0, 0, -10}, {3, 3, 1}, &shows);  // behind the camera
    const std::string path =
        (std::filesystem::temp_directory_path() / "skyroll_texture_camera_shot.png").string();
    RenderWorld& w = RenderWorld::Get();
    window.screenshotPath = path;
    // The counter keeps running, so the test compares against its value before the first frame.
    const int64_t skipped = w.textureCamerasSkipped;
    window.Run(engine->frameCount() + 2);
    EXPECT_EQ(w.textureCamerasSkipped - skipped, 2) << "nothing on screen shows the texture";
    // 0 is never the name of a created framebuffer, so this shows that a skipped camera costs no
    // GPU memory for its target.
    EXPECT_EQ(view.glFramebuffer, 0u) << "nor is its target made";
    surface->transform()->SetPosition({0, 0, 0});
    // Just one frame, so the texture camera has to be drawn before the screen camera within it. In
    // the other order the surface would still show an unfilled texture.
    window.Run(engine->frameCount() + 1);
    auto shot = TextureLoader::LoadFile(path);
    Color c = Pixel(*shot, {shot->width / 2.f, shot->height / 2.f, 0});
    EXPECT_GT(c.r, c.b + 0.5f);
    EXPECT_LT(c.b, 0.2f) << "the red box, through the texture, in the first frame it is seen";
    // Still 2 in total: the camera was not skipped in the frame that shows its texture.
    EXPECT_EQ(w.textureCamerasSkipped - skipped, 2);
    EXPECT_TRUE(errors.empty()) << errors.front();
    window.Close();
}

// The renderer builds each image's mip chain itself: drawn far smaller than its size, a fine
// red and blue checker blends to purple at any size, odd ones too (a chain with a level missing
// would sample black).
TEST_F(Screenshot, AMinifiedImageBlendsThroughItsWholeMipChain) {
    WindowHost& window = engine->Service<WindowHost>();
    if (!window.Open("mip test", 96, 96)) GTEST_SKIP() << "no GL 3.3 window here";
    ASSERT_NE(window.renderer(), nullptr);
    RenderSettings::SetFog(false);
    GameObject* camGo = engine->CreateGameObject("Main Camera");
    camGo->transform()->SetPosition({0, 0, -3});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 0, 1};
    // Halving with rounding down must reach 1 x 1 from each size. 256 x 256 and 300 x 170 take 9
    // levels and 129 x 255 takes 8, with odd sizes such as 75 and 37 on the way.
    struct Size {
        int w, h;
    } sizes[] = {{256, 256}, {300, 170}, {129, 255}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        Texture checker(size.w, size.h);
        for (int y = 0; y < size.h; ++y)
            for (int x = 0; x < size.w; ++x) {
                uint8_t* p = &checker.pixels[(static_cast<size_t>(y) * size.w + x) * 4];
                // Neighbouring texels always differ, so averaging any 2 x 2 block gives an even
                // mix of red and blue.
                const bool red = (x + y) % 2 == 0;
                p[0] = red ? 255 : 0, p[2] = red ? 0 : 255, p[3] = 255;
            }
        Material shows;
        shows.shader = MaterialShader::Unlit;
        shows.mainTexture = &checker;
        // The face covers about 14 pixels, so 256 texels come to roughly 18 per pixel and the
        // sampler reads a level well down the chain, around the fourth.
        GameObject* quad = Shape("cube", {0, 0, 0}, {0.5f, 0.5f, 0.1f}, &shows);
        window.screenshotPath =
            (std::filesystem::temp_directory_path() / "skyroll_mip_shot.png").string();
        window.Run(engine->frameCount() + 1);
        auto shot = TextureLoader::LoadFile(window.screenshotPath);
        Color c = Pixel(*shot, {shot->width / 2.f, shot->height / 2.f, 0});
        // A single unblended texel would give a difference of 1 here, and a black sample would
        // pass this check but fail the next one.
        EXPECT_NEAR(c.r, c.b, 0.15f) << "red and blue blend evenly";
        EXPECT_GT(c.r + c.b, 0.6f) << "not black: every level is there";
        // The material and texture end with this pass, so the cube must stop being drawn first. It
        // would also cover the next size's cube, which stands in the same place.
        quad->SetActive(false);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    window.Close();
}
