/*
 * Checks that component fields obey the same limits whether a value comes from scene JSON or from
 * a setter. A table pairs each bad value with its setter and a reader, and one loop sends it down
 * both paths: the loader must throw and leave no objects behind, the setter must warn and keep the
 * old value. A second test sends good values, some of them on the limit, down both paths and
 * compares the results.
 */
#include <functional>
#include <stdexcept>

#include "PhysicsFixture.h"
#include "platform/data/SceneFile.h"

namespace physics_test {

// A value from a file and the same value through the setter meet one rule: what the setter
// refuses, the file may not bring in either.
struct FieldRule {
    // Goes into the JSON as the component type and is looked for again in the error text, so it
    // must match the name the loader uses.
    const char* type;
    const char* field;
    const char* bad;                          // JSON text the loader must refuse
    std::function<void(GameObject*)> setBad;  // the setter, given the same value
    std::function<float(GameObject*)> read;   // the value both paths leave in place
};

class FieldRulesTest : public PhysicsTest {
protected:
    // Pastes the fields in as raw JSON, so the caller supplies the quotes. Type Rigidbody with
    // "mass": 0 gives one object named Body with one component whose fields are {"mass": 0}; an
    // empty string gives empty fields and so the component's defaults.
    std::string Tree(const std::string& type, const std::string& fields) {
        return R"({"objects": [{"name": "Body", "components": [{"type": ")" + type +
               R"(", "fields": {)" + fields + "}}]}]}";
    }
    GameObject* Build(const std::string& type, const std::string& fields) {
        // The path is only a label here, since the JSON is passed in directly; the loader's errors
        // must repeat it.
        auto roots = SceneFile::BuildTrees(Json::parse(Tree(type, fields)), "scenes/Test.json");
        return roots.at(0);
    }
};

TEST_F(FieldRulesTest, FileValuesMeetTheSetterRule) {
    // Mass is tried at 0 as well as below it because 0 is already refused there, while drag,
    // maxAngularVelocity and the sphere radius accept 0, as the next test shows. For the box only
    // y is bad, so y is what gets read back.
    const FieldRule rules[] = {
        {"SphereCollider", "radius", "-1",
         [](GameObject* g) { g->GetComponent<SphereCollider>()->SetRadius(-1.f); },
         [](GameObject* g) { return g->GetComponent<SphereCollider>()->radius(); }},
        {"CapsuleCollider", "radius", "-0.5",
         [](GameObject* g) { g->GetComponent<CapsuleCollider>()->SetRadius(-0.5f); },
         [](GameObject* g) { return g->GetComponent<CapsuleCollider>()->radius(); }},
        {"CapsuleCollider", "height", "-2",
         [](GameObject* g) { g->GetComponent<CapsuleCollider>()->SetHeight(-2.f); },
         [](GameObject* g) { return g->GetComponent<CapsuleCollider>()->height(); }},
        {"CapsuleCollider", "direction", "3",
         [](GameObject* g) { g->GetComponent<CapsuleCollider>()->SetDirection(3); },
         [](GameObject* g) {
             // Cast so that this reader fits the float signature all rows share.
             return static_cast<float>(g->GetComponent<CapsuleCollider>()->direction());
         }},
        {"BoxCollider", "size", "[1, -2, 1]",
         [](GameObject* g) { g->GetComponent<BoxCollider>()->SetSize(Vector3(1, -2, 1)); },
         [](GameObject* g) { return g->GetComponent<BoxCollider>()->size().y; }},
        {"Rigidbody", "mass", "-5",
         [](GameObject* g) { g->GetComponent<Rigidbody>()->SetMass(-5.f); },
         [](GameObject* g) { return g->GetComponent<Rigidbody>()->mass(); }},
        {"Rigidbody", "mass", "0",
         [](GameObject* g) { g->GetComponent<Rigidbody>()->SetMass(0.f); },
         [](GameObject* g) { return g->GetComponent<Rigidbody>()->mass(); }},
        {"Rigidbody", "drag", "-1",
         [](GameObject* g) { g->GetComponent<Rigidbody>()->SetDrag(-1.f); },
         [](GameObject* g) { return g->GetComponent<Rigidbody>()->drag(); }},
        {"Rigidbody", "angularDrag", "-1",
         [](GameObject* g) { g->GetComponent<Rigidbody>()->SetAngularDrag(-1.f); },
         [](GameObject* g) { return g->GetComponent<Rigidbody>()->angularDrag(); }},
        {"Rigidbody", "maxAngularVelocity", "-3",
         [](GameObject* g) { g->GetComponent<Rigidbody>()->SetMaxAngularVelocity(-3.f); },
         [](GameObject* g) { return g->GetComponent<Rigidbody>()->maxAngularVelocity(); }},
    };
    for (const FieldRule& r : rules) {
        SCOPED_TRACE(std::string(r.type) + "." + r.field + " = " + r.bad);
        // Taken anew for each row, before the load, so that objects left by a failed load show up
        // as a difference.
        size_t before = engine->objects().size();
        try {
            // Reached in full only if the loader accepts the bad value; the object is then
            // destroyed so that the count check below still speaks for the loader alone.
            DestroyImmediate(Build(r.type, std::string("\"") + r.field + "\": " + r.bad));
            ADD_FAILURE() << "the file was loaded";
        } catch (const std::runtime_error& e) {
            // The message must name the file, the component and the field, so that a bad value can
            // be found in a large scene.
            std::string line = e.what();
            EXPECT_NE(line.find("scenes/Test.json"), std::string::npos) << line;
            EXPECT_NE(line.find(std::string("component '") + r.type + "'"), std::string::npos)
                << line;
            EXPECT_NE(line.find(std::string("field '") + r.field + "'"), std::string::npos) << line;
        }
        EXPECT_EQ(engine->objects().size(), before) << "half-built objects left";

        GameObject* fresh = Build(r.type, "");
        // No field was given, so this is the default, and the refused setter call must leave
        // exactly this value.
        float kept = r.read(fresh);
        // Drops earlier warnings so that the count of one below belongs to the setter call.
        logged.clear();
        r.setBad(fresh);
        EXPECT_EQ(r.read(fresh), kept) << "the setter let the bad value in";
        EXPECT_EQ(logged.size(), 1u) << "the setter refuses with a warning";
        DestroyImmediate(fresh);
    }
}

// Good values arrive from a file exactly as the setter would leave them.
TEST_F(FieldRulesTest, GoodFileValuesMatchTheSetter) {
    // Zero is the lowest value accepted for drag and maxAngularVelocity. The constraints are a sum
    // of bits, 110 = 64 + 32 + 8 + 4 + 2, and must arrive whole.
    GameObject* fromFile =
        Build("Rigidbody", R"("mass": 1e-3, "drag": 0, "angularDrag": 2, "maxAngularVelocity": 0,
              "constraints": 110)");
    auto* set = engine->CreateGameObject("Set")->AddComponent<Rigidbody>();
    set->SetMass(1e-3f);
    set->SetDrag(0.f);
    set->SetAngularDrag(2.f);
    set->SetMaxAngularVelocity(0.f);
    auto* file = fromFile->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(file->mass(), set->mass());
    EXPECT_FLOAT_EQ(file->drag(), set->drag());
    EXPECT_FLOAT_EQ(file->angularDrag(), set->angularDrag());
    EXPECT_FLOAT_EQ(file->maxAngularVelocity(), set->maxAngularVelocity());
    EXPECT_EQ(static_cast<int>(file->constraints()), 110) << "flags combine";
    // Covers the load and the setter calls above: neither path may warn about a good value.
    EXPECT_TRUE(logged.empty());

    // Zero is the edge of the radius rule: -1 is refused above, 0 is kept as it is.
    GameObject* sphere = Build("SphereCollider", R"("radius": 0)");
    EXPECT_EQ(sphere->GetComponent<SphereCollider>()->radius(), 0.f);
    DestroyImmediate(sphere);
    DestroyImmediate(fromFile);
}

}  // namespace physics_test
