/*
 * Tests a timed loading screen whose slider fills over a set time while the next scene loads
 * behind it. MakeScreen boots an empty Loading scene and builds the screen in it; stepping frames
 * then runs the screen, and the fixture's record of scene loads tells when Gameplay took over.
 * Activation comes half a second after the later of the two, bar and load. Fields have to be set
 * between MakeScreen and the first Step, when the component starts and reads them. Times are
 * virtual at 60 frames a second, so frame counts turn directly into seconds.
 */
#include <memory>
#include <string>

#include "LoadingFixture.h"
#include "framework/app/LoadingManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

using namespace engine;

namespace {

class LoadingManagerTest : public LoadingFixture {
protected:
    // A loading screen built in code, as an editor would set it up; it starts next frame.
    LoadingManager* MakeScreen(float timeLoad) {
        // The objects made next belong to this scene, so they disappear with it when Gameplay
        // replaces it.
        Boot(R"({"objects": []})");
        GameObject* canvas = eng().CreateGameObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* bar = eng().CreateGameObject("Bar");
        bar->AddComponent<RectTransform>();
        bar->transform()->SetParent(canvas->transform(), false);
        slider = bar->AddComponent<Slider>();
        GameObject* go = eng().CreateGameObject("Loader");
        auto* m = go->AddComponent<LoadingManager>();
        // Set after AddComponent and before any frame, which is in time because the component uses
        // them when it starts.
        m->_timeLoad = timeLoad;
        m->_slider = slider;
        return m;
    }
    // Seconds from the screen's first frame to the new scene's activation, or -1.
    double ActivationAfterFirstFrame(float limit = 10.f) {
        // The screen starts in this step, so times are counted from here and not from the boot.
        Step();
        double first = eng().realtimeAsDouble();
        double at = StepUntilLoaded("Gameplay", limit);
        // A timeout stays -1; subtracting the start time from it would give some other negative
        // number.
        return at < 0.0 ? -1.0 : at - first;
    }
    Slider* slider = nullptr;
};

TEST_F(LoadingManagerTest, ActivatesHalfASecondAfterBothTheLoadAndTheBarAreDone) {
    struct Case {
        float timeLoad;
        float minimumLoad;
        double expected;
    };
    // Expected is max(timeLoad, minimumLoad, 0) + 0.5: a 2 s bar with a 5 s load gives 5.5, and a
    // fill time of -1 with an instant load gives 0.5.
    const Case CASES[] = {
        {2.f, 0.f, 2.5},   // instant load: the bar sets the pace
        {2.f, 5.f, 5.5},   // slow load: the load sets it
        {1.f, 0.f, 1.5},   //
        {3.f, 2.f, 3.5},   //
        {0.f, 0.f, 0.5},   // no fill time: a full bar at once
        {-1.f, 0.f, 0.5},  //
        {0.f, 1.f, 1.5},   //
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE("timeLoad " + std::to_string(c.timeLoad) + ", load " +
                     std::to_string(c.minimumLoad));
        // StepUntilLoaded returns the first record with the name, so one left from the previous
        // case would end the wait at once with an old time.
        loaded.clear();
        SceneManager::Get().minimumLoadSeconds = c.minimumLoad;
        MakeScreen(c.timeLoad);
        // A tolerance of 0.1 s is six frames.
        EXPECT_NEAR(ActivationAfterFirstFrame(), c.expected, 0.1);
        EXPECT_EQ(ActiveScene(), "Gameplay");
        EXPECT_EQ(eng().Find("Loader"), nullptr) << "the loading screen went with its scene";
    }
}

TEST_F(LoadingManagerTest, BarFillsOverTheSetTime) {
    LoadingManager* m = MakeScreen(2.f);
    // 60 frames are 1 s of the 2 s fill, hence half; the next 60 complete it.
    Step(60);
    EXPECT_NEAR(slider->value(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(m->_fillValue, slider->value());
    Step(60);
    EXPECT_NEAR(slider->value(), 1.f, 1e-5f);
    // 20 frames are 0.33 s after the bar is full, still inside the half-second hold.
    Step(20);
    EXPECT_FLOAT_EQ(slider->value(), 1.f) << "never past full";
    EXPECT_EQ(ActiveScene(), "Loading") << "held back until the half second is over";
}

TEST_F(LoadingManagerTest, NonPositiveFillTimeShowsAFullBarAtOnce) {
    for (float t : {0.f, -2.f}) {
        SCOPED_TRACE(t);
        // Each call points slider at the new bar, so the check does not read the previous case's.
        MakeScreen(t);
        Step();
        EXPECT_FLOAT_EQ(slider->value(), 1.f);
    }
}

TEST_F(LoadingManagerTest, BarStandsStillAtTimeScaleZero) {
    MakeScreen(2.f);
    // 0.5 s of a 2 s fill. The 120 frames that follow would fill the bar if it ran on unscaled
    // time.
    Step(30);
    float before = slider->value();
    Time::SetTimeScale(0.f);
    Step(120);
    EXPECT_FLOAT_EQ(slider->value(), before);
    EXPECT_EQ(ActiveScene(), "Loading");
    Time::SetTimeScale(1.f);
    // About 1.5 s of filling and the 0.5 s hold remain, which fits in the 3 s limit; a timeout
    // would return -1.
    EXPECT_GT(StepUntilLoaded("Gameplay", 3.f), 0.0);
}

TEST_F(LoadingManagerTest, LoadingSoundLoopsWhenSetAndIsNotNeeded) {
    struct Case {
        const char* what;
        bool clip;
        bool source;
        bool plays;
        bool warns;
    };
    const Case CASES[] = {
        {"no sound", false, false, false, false},
        {"no sound, a source", false, true, false, false},
        {"sound and source", true, true, true, false},
        {"sound without a source", true, false, false, true},
    };
    // Owned here, outside the loop, because the screens only get a raw pointer and it must outlive
    // them.
    std::unique_ptr<AudioClip> clip = AudioClip::Create("hum", 0.5f);
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        logs.clear();
        loaded.clear();
        LoadingManager* m = MakeScreen(1.f);
        AudioSource* source = nullptr;
        if (c.source) {
            source = m->gameObject()->AddComponent<AudioSource>();
            // With this off, only the loading screen can start the source.
            source->playOnAwake = false;
            m->_sound = source;
        }
        if (c.clip) m->_soundLoading = clip.get();
        Step();
        if (source) {
            EXPECT_EQ(source->isPlaying(), c.plays);
            EXPECT_EQ(source->loop, c.plays);
        }
        EXPECT_EQ(Logged(LogLevel::Warning, "no audio source"), c.warns);
        // 1 s is twice the clip's length, so a source still playing must have looped, yet it is
        // short of the activation at 1.5 s, so the source still exists.
        Step(60);  // longer than the clip
        if (source) {
            EXPECT_EQ(source->isPlaying(), c.plays) << "looped";
        }
        EXPECT_GT(StepUntilLoaded("Gameplay", 3.f), 0.0) << "loads all the same";
    }
}

TEST_F(LoadingManagerTest, WithoutASecondSceneTheLoadingScreenStays) {
    WriteBuild({"scenes/Loading"});
    MakeScreen(1.f);
    // 4 s, well past the 1.5 s at which a successful load would have swapped scenes.
    Step(240);
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_NE(eng().Find("Loader"), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "build index 1"));
}

TEST_F(LoadingManagerTest, AFailedLoadStaysAndSaysSo) {
    // The build list still names the scene, so the failure comes from loading it and not from
    // looking it up.
    std::filesystem::remove(std::filesystem::path(TempDir()) / "scenes/Gameplay.json");
    MakeScreen(1.f);
    Step(240);
    EXPECT_EQ(ActiveScene(), "Loading");
    // Exactly one line in 4 s also shows that the load is not tried again every frame.
    EXPECT_EQ(ErrorsContaining("LoadingManager: cannot load 'Gameplay'"), 1);
}

// The editor fields load from a scene file under their own names.
TEST_F(LoadingManagerTest, EditorFieldsLoadFromTheScene) {
    // References are written as object ids, and each resolves to the component of the field's type
    // on that object: _slider names object 2 and gets its Slider, _sound names the loader itself.
    Boot(R"({"objects": [
      {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
       "children": [{"id": 2, "name": "Bar", "components": [{"type": "RectTransform"},
                                                            {"type": "Slider"}]}]},
      {"id": 3, "name": "Loader", "components": [
         {"type": "AudioSource", "fields": {"playOnAwake": false}},
         {"type": "LoadingManager", "fields": {"_sound": {"id": 3}, "_soundLoading": null,
                                               "_timeLoad": 1.5, "_slider": {"id": 2}}}]}]})");
    auto* m = eng().Find("Loader")->GetComponent<LoadingManager>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->_timeLoad, 1.5f);
    EXPECT_EQ(m->_slider.get(), eng().Find("Bar")->GetComponent<Slider>());
    EXPECT_EQ(m->_sound.get(), eng().Find("Loader")->GetComponent<AudioSource>());
    EXPECT_FALSE(m->_soundLoading);
    // The 1.5 s from the file plus the half-second hold.
    EXPECT_NEAR(ActivationAfterFirstFrame(), 2.0, 0.1);
}

}  // namespace
