/*
 * Checks that UI values read from a scene file obey the same limits as values given to the
 * setters. Build turns a component type and a piece of JSON into an object, and the fixture's log
 * sink gathers the warnings raised on the way. Single values out of range must make the load
 * throw, while the setters clamp them or fall back. A slider's range is checked later, when the
 * object is placed in a scene, so those cases load first and compare the result afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine::test {

// A value from a file and the same value through the setter meet one rule: what the setter
// refuses or clamps, the loader refuses with the file, object, component and field.
class UiFieldRules : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Only warnings are kept, so messages of other levels do not disturb the counts in the
        // tests.
        sink = Debug::AddSink([this](LogLevel l, std::string_view m) {
            if (l == LogLevel::Warning) warnings.emplace_back(m);
        });
    }
    // The sink's lambda holds this and writes to warnings, so it has to go before the fixture
    // does.
    void TearDown() override {
        Debug::RemoveSink(sink);
        UiFixture::TearDown();
    }
    // Wraps the component in a one-object tree named Widget, next to the RectTransform. The fields
    // text is pasted between the braces as it stands, so it must be valid JSON members; an empty
    // string leaves the component at its defaults. A refusal by the loader passes through to the
    // caller as an exception. The object returned is not yet placed in a scene.
    GameObject* Build(const std::string& type, const std::string& fields) {
        const std::string tree = R"({"objects": [{"name": "Widget", "components": [
            {"type": "RectTransform"}, {"type": ")" +
                                 type + R"(", "fields": {)" + fields + "}}]}]}";
        return SceneFile::BuildTrees(Json::parse(tree), "scenes/Test.json").at(0);
    }
    std::vector<std::string> warnings;
    int sink = 0;
};

// Takes each bad value down both roads. The file road must throw, name the place and leave no
// objects behind; the setter road must end at a legal value with the stated number of warnings.
// Clamping a fill amount is silent, while a bad font size (-4 becomes 14) or character limit (-3
// becomes 0) warns once.
TEST_F(UiFieldRules, FileValuesTheSetterWouldNotKeepAreRefused) {
    struct Rule {
        const char* type;
        const char* fields;                       // the bad value as the file gives it
        const char* named;                        // what the refusal names besides the field
        std::function<void(GameObject*)> setBad;  // the same value through the setter
        std::function<float(GameObject*)> read;
        float afterSetter;
        size_t setterWarnings;
    };
    // The table's functions capture these helpers by reference, which works because both live
    // until the end of the test.
    auto image = [](GameObject* g) { return g->GetComponent<Image>(); };
    auto text = [](GameObject* g) { return g->GetComponent<Text>(); };
    auto input = [](GameObject* g) { return g->GetComponent<InputField>(); };
    const Rule rules[] = {
        {"Image", R"("fillAmount": 1.5)", "fillAmount",
         [&](GameObject* g) { image(g)->SetFillAmount(1.5f); },
         [&](GameObject* g) { return image(g)->fillAmount(); }, 1.f, 0},
        {"Image", R"("fillAmount": -0.25)", "fillAmount",
         [&](GameObject* g) { image(g)->SetFillAmount(-0.25f); },
         [&](GameObject* g) { return image(g)->fillAmount(); }, 0.f, 0},
        {"Text", R"("fontSize": -4)", "fontSize",
         [&](GameObject* g) { text(g)->SetFontSize(-4.f); },
         [&](GameObject* g) { return text(g)->fontSize(); }, 14.f, 1},
        {"Text", R"("outline": {"distance": -1})", "distance", nullptr, nullptr, 0.f, 0},
        {"InputField", R"("characterLimit": -3)", "characterLimit",
         [&](GameObject* g) { input(g)->SetCharacterLimit(-3); },
         [&](GameObject* g) { return static_cast<float>(input(g)->characterLimit()); }, 0.f, 1},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(std::string(r.type) + " " + r.fields);
        // Counted before the load, so an object that was created and then abandoned when the load
        // failed shows up as a difference below.
        const size_t before = engine->objects().size();
        try {
            // If the load wrongly succeeds, the object is removed at once, so that the count check
            // reports only true leftovers.
            DestroyImmediate(Build(r.type, r.fields));
            ADD_FAILURE() << "the file was loaded";
        } catch (const std::runtime_error& e) {
            const std::string line = e.what();
            // The message must hold the file, the object, the component and the field, enough to
            // find the bad value without a debugger.
            for (const std::string& part :
                 {std::string("scenes/Test.json"), std::string("'Widget'"),
                  std::string("component '") + r.type + "'", std::string(r.named)})
                EXPECT_NE(line.find(part), std::string::npos) << line;
        }
        EXPECT_EQ(engine->objects().size(), before) << "half-built objects left";
        // The outline distance has no setter in the table, so only its file half is checked.
        if (!r.setBad) continue;
        GameObject* fresh = Build(r.type, "");
        // Cleared after Build, so that only the setter's own warnings are counted.
        warnings.clear();
        r.setBad(fresh);
        EXPECT_EQ(r.read(fresh), r.afterSetter);
        EXPECT_EQ(warnings.size(), r.setterWarnings);
        DestroyImmediate(fresh);
    }
}

// The limits themselves are legal: a fill of 0 or 1 and a size, distance or character limit of 0
// load unchanged and without a warning. This guards against a loader check that refuses the
// boundary along with the values beyond it.
TEST_F(UiFieldRules, ValuesAtTheEdgesLoadAsTheSetterLeavesThem) {
    GameObject* full = Build("Image", R"("fillAmount": 1)");
    GameObject* empty = Build("Image", R"("fillAmount": 0)");
    GameObject* label = Build("Text", R"("fontSize": 0, "outline": {"distance": 0})");
    GameObject* field = Build("InputField", R"("characterLimit": 0)");
    EXPECT_EQ(full->GetComponent<Image>()->fillAmount(), 1.f);
    EXPECT_EQ(empty->GetComponent<Image>()->fillAmount(), 0.f);
    EXPECT_EQ(label->GetComponent<Text>()->fontSize(), 0.f);
    EXPECT_EQ(label->GetComponent<Text>()->outline.distance, 0.f);
    EXPECT_EQ(field->GetComponent<InputField>()->characterLimit(), 0);
    EXPECT_TRUE(warnings.empty());
}

// A slider's range is two values, so its rule applies when it wakes: a loaded slider ends where
// the setters leave a fresh one given the same values.
TEST_F(UiFieldRules, ASliderFromAFileWakesAsItsSettersLeaveIt) {
    struct Case {
        const char* fields;
        std::function<void(Slider*)> set;
        float min, max, value;
        size_t warnings;
    } cases[] = {
        {R"("minValue": 2, "maxValue": 1)", [](Slider* s) { s->SetRange(2.f, 1.f); }, 0, 1, 0, 1},
        {R"("minValue": 0, "maxValue": 10, "value": 12)",
         [](Slider* s) {
             s->SetRange(0.f, 10.f);
             s->SetValue(12.f);
         },
         0, 10, 10, 0},
        {R"("minValue": -1, "maxValue": 1, "value": 0.6, "wholeNumbers": true)",
         [](Slider* s) {
             s->SetRange(-1.f, 1.f);
             s->SetWholeNumbers(true);
             s->SetValue(0.6f);
         },
         -1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Cleared before Build, so warnings from loading and from waking both count towards the
        // case.
        warnings.clear();
        GameObject* loaded = Build("Slider", c.fields);
        // Placing the object in the scene wakes the slider, and that is when its range and value
        // are put right; the checks must come after it.
        engine->PlaceInScene(loaded, engine->activeScene());
        auto* s = loaded->GetComponent<Slider>();
        EXPECT_EQ(s->minValue(), c.min);
        EXPECT_EQ(s->maxValue(), c.max);
        EXPECT_EQ(s->value(), c.value);
        EXPECT_EQ(warnings.size(), c.warnings);

        warnings.clear();
        GameObject* fresh = Build("Slider", "");
        // The fresh slider is awake before its setters run, so the two roads differ only in how
        // the values arrive.
        engine->PlaceInScene(fresh, engine->activeScene());
        auto* f = fresh->GetComponent<Slider>();
        c.set(f);
        EXPECT_EQ(f->minValue(), c.min);
        EXPECT_EQ(f->maxValue(), c.max);
        EXPECT_EQ(f->value(), c.value);
        EXPECT_EQ(warnings.size(), c.warnings);
        DestroyImmediate(loaded);
        DestroyImmediate(fresh);
    }
}

}  // namespace engine::test
