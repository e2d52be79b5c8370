/*
 * Drives the engine one frame at a time and compares the exact order in which component hooks run.
 * Tracer components append their hook names to the list g_trace points at, which the fixture sets
 * to its own vector before each test. A test usually builds objects with Make, advances frames
 * with Step, and drains the list with Take, so each comparison covers only what happened since the
 * previous drain. Tests about lifetime hold a Ref to an object and check when it begins to read as
 * none.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Borrowed pointer to the running test's trace. It is null between tests, and Log then drops the
// entry.
std::vector<std::string>* g_trace = nullptr;

// Records every hook it receives as "name:Hook".
class Tracer : public Component {
public:
    std::string label = "t";
    bool destroySelfInAwake = false;
    // Starts at -1, a value no test assigns to templateValue, so an OnEnable that never ran can be
    // told from one that saw 0.
    int templateValueSeenInEnable = -1;
    int templateValue = 0;
    std::vector<Component*> destroyNowInAwake;
    std::vector<Component*> disableInUpdate, enableInUpdate;  // once, on the first Update

    // Both fields must be described here for Instantiate to carry them over. The copy's first log
    // line already uses the label, so they have to arrive before Awake.
    static void Reflect(TypeBuilder<Tracer>& t) {
        t.Field("label", &Tracer::label).Field("templateValue", &Tracer::templateValue);
    }
    void Log(const char* h) {
        if (g_trace) g_trace->push_back(label + ":" + h);
    }
    void Awake() override {
        // Logged before anything is destroyed. DestroyImmediate runs the victims' hooks inside
        // this Awake, so their entries land between this component's Awake and its OnEnable.
        Log("Awake");
        if (destroySelfInAwake) Destroy(gameObject());
        for (Component* c : destroyNowInAwake)
            DestroyImmediate(c);
    }
    void OnEnable() override {
        templateValueSeenInEnable = templateValue;
        Log("OnEnable");
    }
    void Start() override { Log("Start"); }
    void Update() override {
        // Logged ahead of the toggles, because SetEnabled calls OnEnable and OnDisable at once and
        // those entries must follow this Update.
        Log("Update");
        for (Component* c : disableInUpdate)
            c->SetEnabled(false);
        for (Component* c : enableInUpdate)
            c->SetEnabled(true);
        disableInUpdate.clear();
        enableInUpdate.clear();
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterType<Tracer>("Tracer");
        g_trace = &trace;
    }
    void TearDown() override {
        // The base tears down while g_trace is still set, so hooks run by that teardown still have
        // a live vector to write to. The pointer is cleared afterwards, before trace itself goes
        // away with the fixture.
        EngineFixture::TearDown();
        g_trace = nullptr;
    }
    // The label is assigned after AddComponent returns, so on an active object Awake and OnEnable
    // have already been logged under the default "t". Callers that compare traces drop those
    // entries with Take first. The parent is set before the component is added, so the Tracer
    // wakes in its final place in the tree.
    Tracer* Make(const std::string& label, GameObject* parent = nullptr) {
        GameObject* go = eng().CreateGameObject(label);
        if (parent) go->transform()->SetParent(parent->transform());
        auto* t = go->AddComponent<Tracer>();
        t->label = label;
        return t;
    }
    std::vector<std::string> Take() {
        auto out = trace;
        trace.clear();
        return out;
    }
    std::vector<std::string> trace;
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddComponentStartBeforeFirstUpdate) {
    GameObject* go = eng().CreateGameObject("a");
    go->AddComponent<Tracer>();
    EXPECT_EQ(Take(), (V{"t:Awake", "t:OnEnable"}));
    // Start is held back until the next frame, where it runs once ahead of the first Update. The
    // second Step shows that it does not run again.
    Step();
    EXPECT_EQ(Take(), (V{"t:Start", "t:Update"}));
    Step();
    EXPECT_EQ(Take(), (V{"t:Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivation) {
    GameObject* go = eng().CreateGameObject("a");
    go->SetActive(false);
    go->AddComponent<Tracer>();
    // A whole frame passes with the object inactive, which shows that only activation, and not the
    // passing of time, wakes it.
    Step();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (V{"t:Awake", "t:OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesIt) {
    Tracer* p = Make("p");
    Make("c", p->gameObject());
    Step();
    Take();
    p->gameObject()->SetActive(false);
    // The parent comes before the child when the subtree is disabled as well as when it is
    // enabled. The order is not reversed on the way down.
    EXPECT_EQ(Take(), (V{"p:OnDisable", "c:OnDisable"}));
    Step();
    EXPECT_TRUE(Take().empty()) << "no Update while inactive";
    p->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), (V{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartWaitsForEnable) {
    Tracer* t = Make("t");
    // Disabled before any frame has run, so Start is still owed. Re-enabling calls OnEnable at
    // once, and the next frame then delivers Start and Update.
    t->SetEnabled(false);
    Take();
    Step(2);
    EXPECT_TRUE(Take().empty());
    t->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (V{"t:OnEnable", "t:Start", "t:Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameImmediateIsNot) {
    Tracer* a = Make("a");
    Tracer* b = Make("b");
    Step();
    Take();
    Destroy(a->gameObject());
    EXPECT_TRUE(Take().empty());
    // The Ref is taken after Destroy and still reads as live, since the object is only queued
    // until the frame ends.
    Ref<Tracer> ra(a);
    EXPECT_TRUE(ra);
    Step();
    // The doomed object still gets its Update in this frame. Its OnDisable and OnDestroy come
    // after every Update has run.
    EXPECT_EQ(Take(), (V{"a:Update", "b:Update", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(ra);
    DestroyImmediate(b->gameObject());
    EXPECT_EQ(Take(), (V{"b:OnDisable", "b:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    Tracer* p = Make("p");
    Tracer* c = Make("c", p->gameObject());
    // Watched through Ref, because the raw pointers may not be read once the objects are gone.
    Ref<GameObject> child(c->gameObject());
    Ref<Tracer> childComp(c);
    DestroyImmediate(p->gameObject());
    EXPECT_FALSE(child);
    EXPECT_FALSE(childComp);
}

TEST_F(LifecycleTest, ObjectDestroyedInItsOwnAwakeGetsNoStart) {
    GameObject* go = eng().CreateGameObject("d");
    // Built by hand because the flag and the label must be set before AddComponent runs Awake. The
    // object takes ownership through the unique_ptr, and the raw pointer is not used afterwards.
    auto* t = new Tracer();
    t->label = "d";
    t->destroySelfInAwake = true;
    go->AddComponent(std::unique_ptr<Component>(t));
    Step(2);
    auto got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "d:Start"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "d:Update"), 0);
    // Destroy inside Awake is deferred too, so OnDestroy is the last entry and not one in the
    // middle of the activation.
    EXPECT_EQ(got.back(), "d:OnDestroy");
}

// Siblings destroyed at once by an Awake during activation, one already awake and one not yet:
// every other sibling still gets its whole lifecycle.
TEST_F(LifecycleTest, SiblingDestroyedDuringActivationSkipsNoOtherComponent) {
    GameObject* go = eng().CreateGameObject("go");
    auto add = [&](const char* label) {
        auto* t = go->AddComponent<Tracer>();
        t->label = label;
        return t;
    };
    // x is added while the object is active, so it is already awake. The three added after
    // SetActive(false) sleep, which lets their labels be set before their Awake logs anything.
    Tracer* x = add("x");
    go->SetActive(false);
    Tracer* a = add("a");
    Tracer* b = add("b");
    add("c");
    a->destroyNowInAwake = {x, b};
    Take();
    go->SetActive(true);
    // Activation goes in the order of adding. x is enabled first, then a's Awake destroys x, which
    // gets OnDisable and OnDestroy, and b, which logs nothing because it never woke. a still gets
    // its own OnEnable, and c is not skipped although two entries before it have gone.
    EXPECT_EQ(Take(), (V{"x:OnEnable", "a:Awake", "x:OnDisable", "x:OnDestroy", "a:OnEnable",
                         "c:Awake", "c:OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (V{"a:Start", "c:Start", "a:Update", "c:Update"}));
    EXPECT_EQ(go->components().size(), 3u);  // transform, a, c
}

TEST_F(LifecycleTest, BehavioursDisabledAndEnabledDuringUpdateSkipAndRepeatNoOther) {
    Tracer* a = Make("a");
    Tracer* b = Make("b");
    Make("c");
    Tracer* d = Make("d");
    Tracer* e = Make("e");
    Tracer* f = Make("f");
    e->SetEnabled(false);
    Step();
    // f has had its Start and e has not. That difference decides which of the two can update in
    // the frame that enables them.
    f->SetEnabled(false);  // started, then out of the loop
    Take();
    // b takes out one behaviour before it and one after, and brings in a new and a started one.
    b->disableInUpdate = {a, d};
    b->enableInUpdate = {e, f};
    Step();
    // b's toggles act at once. d comes later in the loop and loses its Update, and c keeps its
    // turn. f has started before, so it updates in this same frame, while e must wait for Start.
    EXPECT_EQ(Take(), (V{"a:Update", "b:Update", "a:OnDisable", "d:OnDisable", "e:OnEnable",
                         "f:OnEnable", "c:Update", "f:Update"}));
    Step();
    // e gets Start at the head of the next frame and updates behind f, although it was enabled
    // before f. a and d stay out.
    EXPECT_EQ(Take(), (V{"e:Start", "b:Update", "c:Update", "f:Update", "e:Update"}));
}

TEST_F(LifecycleTest, InstanceIdsAreNeverReusedAndStaleHandlesStayNone) {
    GameObject* a = eng().CreateGameObject("a");
    uint64_t idA = a->GetInstanceID();
    Ref<GameObject> ra(a);
    DestroyImmediate(a);
    GameObject* b = eng().CreateGameObject("b");  // likely reuses the handle slot
    // The id must differ even if b took over a's slot, and the old Ref must not resolve to b.
    EXPECT_NE(b->GetInstanceID(), idA);
    EXPECT_FALSE(ra);
    EXPECT_EQ(ra.get(), nullptr);
}

TEST_F(LifecycleTest, InstantiateRunsAwakeAndEnableWithFieldsSetOnTheTemplate) {
    // The second argument creates the object detached, so AddComponent runs no hooks. That leaves
    // time to set the label and the field before any copy wakes.
    GameObject* tpl = eng().CreateGameObject("tpl", true);  // detached, like a loaded template
    auto* t = tpl->AddComponent<Tracer>();
    t->label = "copy";
    EXPECT_TRUE(Take().empty()) << "templates never run";
    t->templateValue = 7;  // the level chain sets a field just before instantiating
    GameObject* copy = Instantiate(tpl);
    EXPECT_EQ(Take(), (V{"copy:Awake", "copy:OnEnable"}));
    // The copy saw 7 and not the default 0, so field values are copied before OnEnable runs.
    EXPECT_EQ(copy->GetComponent<Tracer>()->templateValueSeenInEnable, 7);
    EXPECT_EQ(copy->name(), "tpl(Clone)");
}

// Holds the three shapes of reference a copy has to redirect: to an object, to a component, and a
// list of references.
class Pointer : public Component {
public:
    Ref<GameObject> target;
    Ref<Tracer> tracer;
    std::vector<Ref<Transform>> list;
    static void Reflect(TypeBuilder<Pointer>& t) {
        t.Field("target", &Pointer::target)
            .Field("tracer", &Pointer::tracer)
            .Field("list", &Pointer::list);
    }
};

TEST_F(LifecycleTest, ReferencesInsideACopyPointAtTheCopyAndOutsideOnesStay) {
    RegisterType<Pointer>("Pointer");
    GameObject* outside = eng().CreateGameObject("outside");
    GameObject* root = eng().CreateGameObject("root");
    GameObject* child = eng().CreateGameObject("child");
    child->transform()->SetParent(root->transform());
    auto* tr = child->AddComponent<Tracer>();
    auto* p = root->AddComponent<Pointer>();
    p->target = child;
    p->tracer = tr;
    // One entry lies inside the tree being copied and one outside. The copy's list must keep their
    // order, with the first redirected to the copied child and the second left as it is.
    p->list = {child->transform(), outside->transform()};

    GameObject* copy = Instantiate(root, Vector3(5, 0, 0), Quat::identity);
    auto* cp = copy->GetComponent<Pointer>();
    GameObject* copiedChild = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(cp->target.get(), copiedChild);
    EXPECT_EQ(cp->tracer.get(), copiedChild->GetComponent<Tracer>());
    EXPECT_EQ(cp->list[0].get(), copiedChild->transform());
    EXPECT_EQ(cp->list[1].get(), outside->transform());
    EXPECT_FLOAT_EQ(copy->transform()->position().x, 5.f);
}

TEST_F(LifecycleTest, FindByNameTypeAndTagSeeOnlyActiveObjects) {
    Tracer* a = Make("alpha");
    a->gameObject()->SetTag("Player");
    Make("beta")->gameObject()->SetActive(false);
    EXPECT_EQ(eng().Find("alpha"), a->gameObject());
    EXPECT_EQ(eng().Find("beta"), nullptr);
    EXPECT_EQ(eng().FindWithTag("Player"), a->gameObject());
    EXPECT_EQ(FindObjectOfType<Tracer>(), a);
    // Passing true includes inactive objects, so beta is counted here although the lookups above
    // do not see it.
    EXPECT_EQ(eng().FindObjectsOfType<Tracer>(true).size(), 2u);
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesSceneUnload) {
    Scene* s = eng().CreateScene("level");
    eng().SetActiveScene(s);
    Tracer* keep = Make("keep");
    Tracer* gone = Make("gone");
    DontDestroyOnLoad(keep->gameObject());
    // References and not raw pointers, since gone no longer exists after the unload.
    Ref<Tracer> rk(keep), rg(gone);
    eng().UnloadScene(s);
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rg) << "objects destroyed with their scene read as none";
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsAndScaledTime) {
    struct Fixed : Component {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto* f = eng().CreateGameObject("f")->AddComponent<Fixed>();
    // Uses up the first frame, and the counter is then reset so that only the 30 measured frames
    // count.
    Step();  // Start
    f->n = 0;
    Step(30);  // 0.5 s at 60 fps = 25 steps of 0.02
    EXPECT_EQ(f->n, 25);
    eng().timeScale = 0.f;
    float t = eng().time();
    Step(30);
    EXPECT_EQ(f->n, 25);
    EXPECT_FLOAT_EQ(eng().time(), t);
    // By now 61 frames of 1/60 s have passed, about 1.02 s. Real time therefore kept running
    // through the half that had a time scale of zero.
    EXPECT_GT(eng().realtimeSinceStartup(), 0.9f);
}

TEST_F(LifecycleTest, ScaledDeltaIsCappedAtAThirdOfASecond) {
    // A single frame of two seconds. Only the scaled delta is limited, and the unscaled one
    // reports the full length.
    eng().Frame(2.f);
    EXPECT_FLOAT_EQ(eng().deltaTime(), 1.f / 3.f);
    EXPECT_FLOAT_EQ(eng().unscaledDeltaTime(), 2.f);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheLoopGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    eng().CreateGameObject("x")->AddComponent<Thrower>();
    // Made after the thrower, and it must get its Update in both frames even though the other
    // component throws each time.
    Make("after");
    Step(2);
    EXPECT_TRUE(Logged(LogLevel::Error, "boom"));
    auto got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "after:Update"), 2);
}

}  // namespace

namespace {
struct Counter : engine::EngineService {
    int n = 0;
};
TEST_F(LifecycleTest, ServicesAreMadeOnceAndFoundAfterwards) {
    EXPECT_EQ(eng().FindService<Counter>(), nullptr);
    // Service creates the instance on first use, while FindService only looks and gives null until
    // then. Reading 3 back shows that both reach the same object.
    eng().Service<Counter>().n = 3;
    ASSERT_NE(eng().FindService<Counter>(), nullptr);
    EXPECT_EQ(eng().FindService<Counter>()->n, 3);
}
}  // namespace
