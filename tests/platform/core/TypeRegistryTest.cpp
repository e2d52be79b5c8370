/*
 * Registers small component types and checks how the registry links them to their bases, names
 * them, finds their fields and refuses conflicts. RegisterType takes the type, optionally its base
 * and a name, and the type's Reflect adds its fields and may name the base as well. The registry
 * is shared by the whole process and nothing here removes an entry, so each test uses types of its
 * own. A new test should do the same, or it will meet names and bases that are already taken.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

using namespace engine;

namespace {

const TypeInfo* Named(const std::string& name) {
    return TypeRegistry::Get().Find(name);
}

// Three levels, registered leaf first.
struct LeafFirstRoot : Component {
    float speed = 1.f;
    static void Reflect(TypeBuilder<LeafFirstRoot>& t) { t.Field("speed", &LeafFirstRoot::speed); }
};
struct LeafFirstMiddle : LeafFirstRoot {
    int count = 0;
    // Each level describes only its own fields. Inherited ones are reached through the link to the
    // base.
    static void Reflect(TypeBuilder<LeafFirstMiddle>& t) {
        t.Field("count", &LeafFirstMiddle::count);
    }
};
struct LeafFirstLeaf : LeafFirstMiddle {
    std::string label;
    static void Reflect(TypeBuilder<LeafFirstLeaf>& t) { t.Field("label", &LeafFirstLeaf::label); }
};

TEST(TypeRegistryTest, ADerivedTypeRegisteredBeforeItsBasesGetsThemAllInAnyOrder) {
    // The base is not registered yet, so it is brought in on the spot under its own type name,
    // with no base known for it so far.
    RegisterType<LeafFirstLeaf, LeafFirstMiddle>("LeafFirstLeaf");
    // The middle type came in on demand; its own registration names its base and its name.
    RegisterType<LeafFirstMiddle, LeafFirstRoot>("LeafFirstMiddleType");
    // The line above already brought this type in under the same name, so this call has to agree
    // with that entry.
    RegisterType<LeafFirstRoot>("LeafFirstRoot");

    const TypeInfo* leaf = Named("LeafFirstLeaf");
    ASSERT_NE(leaf, nullptr);
    ASSERT_NE(leaf->base, nullptr);
    // The leaf was linked while the middle type still had its first name. Renaming must therefore
    // change that entry in place and not make a new one.
    EXPECT_EQ(leaf->base, Named("LeafFirstMiddleType"));
    EXPECT_EQ(Named("LeafFirstMiddle"), nullptr);  // the name it had on demand is gone
    EXPECT_TRUE(leaf->IsA(Named("LeafFirstRoot")));
    for (const char* field : {"speed", "count", "label"})
        EXPECT_NE(leaf->FindField(field), nullptr) << field;

    // Copies carry the fields of every level.
    LeafFirstLeaf a, b;
    a.speed = 3.f;
    a.count = 4;
    a.label = "x";
    // The map is empty because these fields hold plain values, with no references to redirect.
    leaf->CopyFields(&a, &b, CloneMap{});
    EXPECT_EQ(b.speed, 3.f);
    EXPECT_EQ(b.count, 4);
    EXPECT_EQ(b.label, "x");
}

// The base named where the type describes its fields.
struct SelfNamedBase : Component {
    float radius = 0.5f;
    static void Reflect(TypeBuilder<SelfNamedBase>& t) {
        t.Field("radius", &SelfNamedBase::radius);
    }
};
struct SelfNamedDerived : SelfNamedBase {
    bool spins = false;
    static void Reflect(TypeBuilder<SelfNamedDerived>& t) {
        // Stands in for the second template argument of RegisterType, so a caller need not know
        // the base.
        t.Base<SelfNamedBase>();
        t.Field("spins", &SelfNamedDerived::spins);
    }
};

TEST(TypeRegistryTest, ATypeNamesItselfAndTheBaseItsReflectDeclares) {
    // Neither name nor base is given. The name comes from the type, and the base is registered
    // along the way.
    TypeInfo& derived = RegisterType<SelfNamedDerived>();
    EXPECT_EQ(derived.name, "SelfNamedDerived");
    const TypeInfo* base = Named("SelfNamedBase");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(derived.base, base);
    EXPECT_NE(derived.FindField("radius"), nullptr);
    ASSERT_TRUE(derived.create);
    // The factory returns an owning pointer to the general type, so the cast is what shows that
    // the right class was made.
    EXPECT_NE(dynamic_cast<SelfNamedDerived*>(derived.create().get()), nullptr);
    // Naming the same base again agrees with it.
    TypeInfo& again = RegisterType<SelfNamedDerived, SelfNamedBase>("SelfNamedDerived");
    EXPECT_EQ(&again, &derived);
}

struct TwiceBase : Component {
    int a = 0;
    static void Reflect(TypeBuilder<TwiceBase>& t) { t.Field("a", &TwiceBase::a); }
};
struct Twice : TwiceBase {
    int b = 0;
    static void Reflect(TypeBuilder<Twice>& t) { t.Field("b", &Twice::b); }
};

TEST(TypeRegistryTest, RegisteringTwiceIsHarmless) {
    TypeInfo& first = RegisterType<Twice, TwiceBase>("Twice");
    TypeInfo& again = RegisterType<Twice, TwiceBase>("Twice");
    // Leaving out the name and the base is no contradiction of those given earlier, so this
    // returns the same entry.
    TypeInfo& unnamed = RegisterType<Twice>();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(&first, &unnamed);
    // The list holds only this level's field, b. Had Reflect run for each of the three calls, it
    // would hold three.
    EXPECT_EQ(first.fields.size(), 1u);  // Reflect ran once
    EXPECT_EQ(first.base, Named("TwiceBase"));
    EXPECT_EQ(Named("TwiceBase")->fields.size(), 1u);
}

// The faults each refused registration stands for; every one is one line naming the type.
namespace one {
// Two different types share the bare name Clash. The second one reaches the registry only as the
// base of OnClash.
struct Clash : Component {};
}  // namespace one
namespace two {
struct Clash : Component {};
struct OnClash : Clash {};
}  // namespace two
struct Holder : Component {};
struct Intruder : Component {};
struct Renamed : Component {};
struct BaseA : Component {};
// BaseA and BaseB are both true C++ ancestors of TwoBases, so the compiler accepts either one as
// the named base and only the registry can notice the contradiction.
struct BaseB : BaseA {};
struct TwoBases : BaseB {};
struct ReflectBase : Component {};
struct OtherBase : ReflectBase {};
struct DisagreesWithReflect : OtherBase {
    // Names a more distant ancestor than the direct base OtherBase, which is the one the test
    // passes to RegisterType.
    static void Reflect(TypeBuilder<DisagreesWithReflect>& t) { t.Base<ReflectBase>(); }
};

// One conflict: before makes the first claim, refused makes the claim that must throw, and
// mentions lists the texts that the message has to contain.
struct RefusedCase {
    const char* name;
    std::function<void()> before;
    std::function<void()> refused;
    std::vector<std::string> mentions;
    std::type_index untouched;  // keeps what it had before the refused call
};

TEST(TypeRegistryTest, ConflictingRegistrationsAreRefusedWithOneLine) {
    const RefusedCase cases[] = {
        {"a name another type holds",
         [] { RegisterType<Holder>("Holder"); },
         [] { RegisterType<Intruder>("Holder"); },
         {"Holder", "Intruder"},
         typeid(Intruder)},
        {"a second name for a type",
         [] { RegisterType<Renamed>("Renamed"); },
         [] { RegisterType<Renamed>("RenamedAgain"); },
         {"Renamed", "RenamedAgain"},
         typeid(Renamed)},
        {"a base whose name another type holds",
         [] { RegisterType<one::Clash>("Clash"); },
         [] { RegisterType<two::OnClash, two::Clash>("OnClash"); },
         {"cannot register OnClash", "its base Clash", "one::Clash"},
         typeid(two::OnClash)},
        {"a base that disagrees with the first one",
         [] { RegisterType<TwoBases, BaseA>("TwoBases"); },
         [] { RegisterType<TwoBases, BaseB>("TwoBases"); },
         {"TwoBases", "BaseA", "BaseB"},
         typeid(TwoBases)},
        {"a base that disagrees with Reflect",
         [] {},
         [] { RegisterType<DisagreesWithReflect, OtherBase>("DisagreesWithReflect"); },
         {"DisagreesWithReflect", "OtherBase", "ReflectBase"},
         typeid(DisagreesWithReflect)},
    };
    TypeRegistry& reg = TypeRegistry::Get();
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        const TypeInfo* was = reg.Find(c.untouched);
        // The name is copied into a string. A faulty change would be made in the same entry that
        // was points to, and comparing through the pointer would then compare the entry with
        // itself.
        const std::string wasName = was ? was->name : "";
        const TypeInfo* wasBase = was ? was->base : nullptr;
        try {
            c.refused();
            // Reached only if the call did not throw. An exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << "registered";
        } catch (const TypeRegistrationError& e) {
            const std::string line = e.what();
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            for (const std::string& m : c.mentions)
                EXPECT_NE(line.find(m), std::string::npos) << m << " in: " << line;
        }
        const TypeInfo* now = reg.Find(c.untouched);
        // For a type that was not registered before, such as Intruder, both are null, so a refused
        // first registration must leave no entry behind.
        EXPECT_EQ(now, was);
        if (now) {
            EXPECT_EQ(now->name, wasName);
            EXPECT_EQ(now->base, wasBase);
        }
    }
    // The holder of a contested name still answers to it.
    EXPECT_EQ(reg.Find("Holder")->type, std::type_index(typeid(Holder)));
    EXPECT_EQ(reg.Find("Clash")->type, std::type_index(typeid(one::Clash)));
}

}  // namespace
