/*
 * Checks that the type lists can be registered in different orders and still link derived types to
 * their bases, and that repeating the whole registration leaves a sampled type unchanged. The
 * registry is shared by the whole process, so the order cases run in a child process and report
 * through its exit code: 0 when the links hold, 1 on a standard exception or a wrong link. The
 * repeat case runs in the test process itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/Boot.h"
#include "framework/app/AppTypes.h"
#include "framework/audio/FrameworkAudioTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/bots/BotTypes.h"
#include "gameplay/entities/EntityTypes.h"
#include "gameplay/levels/DevLevelTypes.h"
#include "gameplay/levels/LevelTypes.h"
#include "gameplay/traps/TrapTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "ui/panels/UiPanelTypes.h"

namespace {

struct FirstCall {
    const char* name;
    void (*registerFirst)();
};

// GoogleTest finds this by argument-dependent lookup and prints the list's name instead of the
// struct's raw bytes.
void PrintTo(const FirstCall& c, std::ostream* os) {
    *os << c.name;
}

// Derived types whose bases are registered by other lists, or later in their own.
const char* const CHAINS[][2] = {
    {"BallWing", "BaseBallDecoration"},
    {"BotController", "BaseBallController"},
    {"TripleStickTrap", "HammerTrap"},
    {"HammerTrap", "BaseTrap"},
    {"BananaLevel", "BaseLevel"},
    {"StandardLevelObserver", "BaseLevelObserver"},
    {"FlyingText", "BaseFlyingEffect"},
    {"Image", "Graphic"},
    {"SkeletonGraphic", "SkeletonRenderer"},
};

// In a fresh process: the list first, then the game's whole registration, as any caller may.
int RegisterInThatOrder(void (*registerFirst)()) {
    try {
        registerFirst();
        RegisterAllTypes();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "refused: %s\n", e.what());
        return 1;
    }
    const engine::TypeRegistry& reg = engine::TypeRegistry::Get();
    for (const auto& [derived, base] : CHAINS) {
        const engine::TypeInfo* d = reg.Find(derived);
        // Bases are compared by address, so a base of the right name but from another entry fails
        // too. The null test on d->base comes first, or an unregistered base would match a missing
        // link as null == null.
        if (!d || !d->base || d->base != reg.Find(base)) {
            std::fprintf(stderr, "%s lacks its base %s\n", derived, base);
            return 1;
        }
    }
    return 0;
}

class TypeRegistrationOrder : public ::testing::TestWithParam<FirstCall> {};

TEST_P(TypeRegistrationOrder, AnyListMayComeFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a child with an empty registry
    // The empty pattern accepts whatever stderr holds, so the exit code alone decides.
    EXPECT_EXIT(std::exit(RegisterInThatOrder(GetParam().registerFirst)),
                ::testing::ExitedWithCode(0), "");
}

const FirstCall FIRST_CALLS[] = {
    {"Entities", &RegisterEntityTypes},      {"Bots", &RegisterBotTypes},
    {"Levels", &RegisterLevelTypes},         {"DevLevels", &RegisterDevLevelTypes},
    {"Traps", &RegisterTrapTypes},           {"Gameplay", &RegisterGameplayTypes},
    {"UiPanels", &RegisterUiPanelTypes},     {"App", &RegisterAppTypes},
    {"Audio", &RegisterFrameworkAudioTypes}, {"Ui", &engine::RegisterUiTypes},
    {"Anim", &engine::RegisterAnimTypes},
};
// The name becomes the test's suffix, as in AnyListMayComeFirst/Bots, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Lists, TypeRegistrationOrder, ::testing::ValuesIn(FIRST_CALLS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TypeRegistration, TheWholeRegistrationRunsTwiceWithoutChange) {
    RegisterAllTypes();
    const engine::TypeInfo* wing = engine::TypeRegistry::Get().Find("BallWing");
    ASSERT_NE(wing, nullptr);
    // Copied before the second run, since wing may show later changes; a field added twice would
    // raise the count.
    const size_t fields = wing->fields.size();
    RegisterAllTypes();
    EXPECT_EQ(engine::TypeRegistry::Get().Find("BallWing"), wing);
    EXPECT_EQ(wing->fields.size(), fields);
}

}  // namespace
