/*
 * Loads a small menu from scene text and checks how the calls wired in its data behave when a
 * button or toggle is tapped. Each test puts its own call list into the text; the loader turns
 * that into a detached tree, which is copied onto the canvas and tapped at fixed points, while a
 * probe on the panel logs what it was told. A table of faulty lists then checks that the loader
 * refuses them with one precise line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/data/SceneFile.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace engine::test {

namespace {

// A panel whose methods scene data wires to its buttons; it writes down what it was told.
class MenuProbe : public Component {
public:
    std::vector<std::string> calls;
    void Open() { calls.push_back("Open"); }
    void SetLevel(int n) { calls.push_back("Level " + std::to_string(n)); }
    // to_string gives six decimals, so 0.25 becomes "0.250000" and the first four characters leave
    // "0.25".
    void SetVolume(float v) { calls.push_back("Volume " + std::to_string(v).substr(0, 4)); }
    void SetTitle(const std::string& s) { calls.push_back("Title " + s); }
    void SetSound(bool on) { calls.push_back(on ? "Sound on" : "Sound off"); }
    void Focus(Button* b) { calls.push_back("Focus " + (b ? b->gameObject()->name() : "none")); }
    static void Reflect(TypeBuilder<MenuProbe>& t) {
        t.Method("Open", &MenuProbe::Open)
            .Method("SetLevel", &MenuProbe::SetLevel)
            .Method("SetVolume", &MenuProbe::SetVolume)
            .Method("SetTitle", &MenuProbe::SetTitle)
            .Method("SetSound", &MenuProbe::SetSound)
            .Method("Focus", &MenuProbe::Focus);
    }
};

// The menu: a probe on the panel (component id 10), a Play button (object 3) and a Sound
// toggle (object 5). CALLS is replaced by each test's wiring of the Play button.
const char* MENU = R"({"objects": [
  {"id": 1, "name": "Menu", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0]}},
     {"type": "MenuProbe", "id": 10}],
   "children": [
     {"id": 3, "name": "Play", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": CALLS}}]},
     {"id": 5, "name": "Sound", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, -300],
           "sizeDelta": [200, 100]}},
        {"type": "Image"},
        {"type": "Toggle", "fields": {"isOn": true, "onValueChanged": [
           {"target": {"id": 10}, "method": "MenuProbe.SetSound"},
           {"target": {"id": 1}, "method": "MenuProbe.SetLevel", "argument": 2}]}}]}]}]})";

// One call for each probe method, in the order the log is expected. SetLevel targets object 1
// rather than component 10: an object id works too, and the type before the dot picks the
// component on it.
const char* ALL_KINDS = R"([
  {"target": {"id": 10}, "method": "MenuProbe.Open"},
  {"target": {"id": 1}, "method": "MenuProbe.SetLevel", "argument": 7},
  {"target": {"id": 10}, "method": "MenuProbe.SetVolume", "argument": 0.25},
  {"target": {"id": 10}, "method": "MenuProbe.SetTitle", "argument": "Go"},
  {"target": {"id": 10}, "method": "MenuProbe.SetSound", "argument": false},
  {"target": {"id": 10}, "method": "MenuProbe.Focus", "argument": {"id": 3}}])";

std::string Menu(const std::string& calls) {
    std::string s = MENU;
    // Swaps the placeholder's five letters in a copy, leaving MENU as it was. MENU must keep the
    // word: without it find returns npos and replace throws out_of_range, which Refusal doesn't
    // catch.
    s.replace(s.find("CALLS"), 5, calls);
    return s;
}

// The Play button has no offset on the full-size panel, so it is tapped at the centre; Sound is
// 300 lower, and 960 - 300 = 660.
constexpr Vector2 PLAY{540.f, 960.f};
constexpr Vector2 SOUND{540.f, 660.f};

}  // namespace

class UiWiring : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The scene text knows the type and its methods by name alone, so this has to come before
        // a test builds the menu.
        RegisterType<MenuProbe>("MenuProbe");
    }
    // Builds the menu as a detached template.
    GameObject* Build(const std::string& calls) {
        auto roots = SceneFile::BuildTrees(SceneFile::Parse(Menu(calls), "menu.json"), "menu.json");
        return roots.at(0);
    }
    GameObject* Place(GameObject* tpl) {
        GameObject* menu = Instantiate(tpl, canvasObject->transform());
        host->Step();
        return menu;
    }
    void Tap(Vector2 p) {
        // Press and release fall in separate frames, so the UI sees the finger down at p before it
        // sees it lifted there.
        Input::InjectTouchDown(0, p);
        host->Step();
        Input::InjectTouchUp(0, p);
        host->Step();
    }
    // The file's refusal, or "" when it loads.
    std::string Refusal(const std::string& calls) {
        try {
            Build(calls);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(UiWiring, ClickRunsEveryWiredCallInOrderBeforeTheCodeListeners) {
    GameObject* menu = Place(Build(ALL_KINDS));
    auto* probe = menu->GetComponent<MenuProbe>();
    auto* play = menu->transform()->Find("Play")->gameObject()->GetComponent<Button>();
    play->onClick.AddListener([&] { probe->calls.push_back("code"); });
    Tap(PLAY);
    const std::vector<std::string> expected = {"Open",      "Level 7",    "Volume 0.25", "Title Go",
                                               "Sound off", "Focus Play", "code"};
    EXPECT_EQ(probe->calls, expected);
    // A call from code runs the wiring too, as a click does.
    probe->calls.clear();
    play->onClick.Invoke();
    EXPECT_EQ(probe->calls.size(), expected.size());
}

TEST_F(UiWiring, CopiesCallTheirOwnPanel) {
    // One template serves both copies, so a reference still pointing at the template or the first
    // copy would show up in the wrong log.
    GameObject* tpl = Build(ALL_KINDS);
    GameObject* first = Place(tpl);
    first->GetComponent<RectTransform>()->SetAnchoredPosition({0.f, 600.f});  // out of the way
    GameObject* second = Place(tpl);
    Tap(PLAY);
    EXPECT_TRUE(first->GetComponent<MenuProbe>()->calls.empty());
    EXPECT_TRUE(tpl->GetComponent<MenuProbe>()->calls.empty());
    auto& calls = second->GetComponent<MenuProbe>()->calls;
    ASSERT_EQ(calls.size(), 6u);
    // The object argument points into the copy as well.
    auto* focus = second->transform()->Find("Play")->gameObject();
    EXPECT_NE(focus, tpl->transform()->Find("Play")->gameObject());
    EXPECT_EQ(second->GetComponent<MenuProbe>()->calls.back(), "Focus Play");
    // The name alone can't prove it, since the template's button object is called Play as well;
    // this compares the stored pointer with the copy's own Button.
    EXPECT_EQ(focus->GetComponent<Button>()->onClick.persistentCalls().back().argument.object.get(),
              focus->GetComponent<Button>());
}

TEST_F(UiWiring, ToggleHandsItsNewValueToCallsWithoutAnArgument) {
    GameObject* menu = Place(Build("[]"));
    auto* probe = menu->GetComponent<MenuProbe>();
    // The toggle starts on, so the first tap hands false to SetSound, which has no argument of its
    // own; SetLevel has one and keeps getting its 2.
    Tap(SOUND);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Sound off", "Level 2"}));
    Tap(SOUND);
    EXPECT_EQ(probe->calls.back(), "Level 2");
    EXPECT_EQ(probe->calls[2], "Sound on");
}

// A faulty wiring of the Play button and a piece of the message it must cause; name becomes the
// test's suffix.
struct RefusalCase {
    const char* name;
    const char* calls;
    const char* reason;
};

class UiWiringRefusal : public UiWiring, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UiWiringRefusal, NamesFileObjectComponentFieldAndReason) {
    const RefusalCase& c = GetParam();
    // Taken before loading, so the fixture's own objects are in both counts and only leftovers of
    // the failed load would make a difference.
    const size_t before = engine->objects().size();
    std::string line = Refusal(c.calls);
    ASSERT_FALSE(line.empty()) << "loaded";
    // The place is checked as one phrase, so its parts must come in this order whatever the reason
    // is.
    EXPECT_NE(line.find("menu.json: object 'Play', component 'Button', field 'onClick'"),
              std::string::npos)
        << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(engine->objects().size(), before);  // nothing half-built stays
}

INSTANTIATE_TEST_SUITE_P(
    Table, UiWiringRefusal,
    ::testing::Values(
        RefusalCase{"unknownType", R"([{"target": {"id": 10}, "method": "Nope.Open"}])",
                    "unknown component type"},
        RefusalCase{"unknownMethod", R"([{"target": {"id": 10}, "method": "MenuProbe.Fly"}])",
                    "no such registered method"},
        RefusalCase{"notTypeDotMethod", R"([{"target": {"id": 10}, "method": "Open"}])",
                    "\"Type.Method\""},
        RefusalCase{"stringForInt",
                    R"([{"target": {"id": 10}, "method": "MenuProbe.SetLevel", "argument": "7"}])",
                    "MenuProbe.SetLevel: takes an integer, got a string"},
        RefusalCase{"fractionForInt",
                    R"([{"target": {"id": 10}, "method": "MenuProbe.SetLevel", "argument": 2.5}])",
                    "takes an integer"},
        RefusalCase{"numberForBool",
                    R"([{"target": {"id": 10}, "method": "MenuProbe.SetSound", "argument": 1}])",
                    "takes a bool"},
        RefusalCase{"argumentForNoArgument",
                    R"([{"target": {"id": 10}, "method": "MenuProbe.Open", "argument": 1}])",
                    "takes no argument"},
        RefusalCase{"missingArgument",
                    R"([{"target": {"id": 10}, "method": "MenuProbe.SetLevel"}])",
                    "needs an \"argument\" (an integer)"},
        RefusalCase{"missingTarget", R"([{"method": "MenuProbe.Open"}])", "needs a \"target\""},
        RefusalCase{"danglingTarget", R"([{"target": {"id": 99}, "method": "MenuProbe.Open"}])",
                    "id 99, which is not in the file"},
        RefusalCase{"targetWithoutTheComponent",
                    R"([{"target": {"id": 3}, "method": "MenuProbe.Open"}])",
                    "the target 'Play' has no MenuProbe"},
        RefusalCase{
            "argumentOfAnotherType",
            R"([{"target": {"id": 10}, "method": "MenuProbe.Focus", "argument": {"id": 1}}])",
            "the argument 'Menu' is not of the type"},
        RefusalCase{"unknownKey",
                    R"([{"target": {"id": 10}, "method": "MenuProbe.Open", "arg": 1}])",
                    "unknown key 'arg'"},
        RefusalCase{"notAList", R"({"target": {"id": 10}})", "expected a list of calls"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace engine::test
