/*
 * Counts heap allocations while wired button clicks and pointer-over-UI queries repeat, and
 * expects none. The panel and its button come from scene text whose five calls reach a counting
 * component by method name, so a click takes the path of loaded data. Set-up, the first click and
 * the assertions stay outside the counted span; only the loop runs with the shared counter
 * switched on.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "AllocationCounter.h"
#include "UiFixture.h"
#include "platform/data/SceneFile.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace engine::test {

namespace {
auto& counting = AllocationCounter::counting;
auto& allocations = AllocationCounter::allocations;
}  // namespace

namespace {

// Takes every kind of wired argument and keeps only a count, so it allocates nothing itself.
class Counter : public Component {
public:
    int calls = 0;
    void Hit() { ++calls; }
    void HitBool(bool) { ++calls; }
    void HitFloat(float) { ++calls; }
    // An empty string adds nothing, nor does a null button below, so the total also tells whether
    // those two arguments arrived.
    void HitText(const std::string& s) { calls += s.empty() ? 0 : 1; }
    void HitButton(Button* b) { calls += b ? 1 : 0; }
    static void Reflect(TypeBuilder<Counter>& t) {
        t.Method("Hit", &Counter::Hit)
            .Method("HitBool", &Counter::HitBool)
            .Method("HitFloat", &Counter::HitFloat)
            .Method("HitText", &Counter::HitText)
            .Method("HitButton", &Counter::HitButton);
    }
};

// The calls take, in turn, nothing, a bool, a float, a string and a button; id 2 is the Counter,
// and id 3 is the object whose Button is handed over.
const char* PANEL = R"({"objects": [
  {"id": 1, "name": "Panel", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0]}},
     {"type": "CanvasGroup", "fields": {"alpha": 0}},
     {"type": "Counter", "id": 2}],
   "children": [
     {"id": 3, "name": "Go", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [
           {"target": {"id": 2}, "method": "Counter.Hit"},
           {"target": {"id": 2}, "method": "Counter.HitBool", "argument": true},
           {"target": {"id": 2}, "method": "Counter.HitFloat", "argument": 0.5},
           {"target": {"id": 2}, "method": "Counter.HitText",
            "argument": "a label long enough to live on the heap"},
           {"target": {"id": 2}, "method": "Counter.HitButton", "argument": {"id": 3}}]}}]}]}]})";

}  // namespace

TEST_F(UiFixture, WiredClicksAndThePointerOverUiTestAllocateNothing) {
    if (!AllocationCounter::available) GTEST_SKIP() << "the allocator is not ours to count";
    RegisterType<Counter>("Counter");
    auto roots = SceneFile::BuildTrees(SceneFile::Parse(PANEL, "panel.json"), "panel.json");
    GameObject* panel = Instantiate(roots.at(0), canvasObject->transform());
    auto* counter = panel->GetComponent<Counter>();
    auto* button = panel->transform()->Find("Go")->gameObject()->GetComponent<Button>();
    // A finger resting on the faded panel, as on the 3D view while steering.
    Input::InjectTouchDown(0, {540.f, 960.f});
    host->Step(3);
    button->onClick.Invoke();  // warms up
    ASSERT_EQ(counter->calls, 5);

    allocations = 0;
    counting = true;
    // While this is false neither query below is short-circuited, so both run in each of the 50
    // rounds.
    bool over = false;
    for (int i = 0; i < 50; ++i) {
        button->onClick.Invoke();
        over = over || Input::IsPointerOverUi() || Input::IsPointerOverUi(0);
    }
    // Off before the assertions, so that nothing they allocate is counted.
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_FALSE(over);  // faded to 0: the ball still steers
    // The warm-up click plus the 50 counted ones, five calls each: 255.
    EXPECT_EQ(counter->calls, 5 * 51);
}

}  // namespace engine::test
