/*
 * Checks the animation assets by loading them from the real asset folder instead of building them
 * in code. The fixture registers the animation types and points the resource root at that folder
 * for the length of a test. One test loads every entry under animations and lets the captured log
 * reveal complaints; the other plays the Coin controller on a live object until its event calls
 * back into a component.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/Resources.h"
#include "support/EngineFixture.h"
#include "support/SourcePaths.h"

using namespace engine;

namespace {

// Receives the clip's event through its reflected method name, and counts calls so that a second
// firing would show.
class PickUpStandIn : public Component {
public:
    int despawns = 0;
    void DespawnSelf() { ++despawns; }
    static void Reflect(TypeBuilder<PickUpStandIn>& t) {
        t.Method("DespawnSelf", &PickUpStandIn::DespawnSelf);
    }
};

class AnimAssetsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAnimTypes();
        RegisterType<PickUpStandIn>("PickUpStandIn");
        // The root is static state shared between tests, so it is saved here for TearDown to put
        // back.
        oldRoot_ = Resources::Root();
        Resources::SetRoot(AssetsDir());
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot_);
        EngineFixture::TearDown();
    }
    std::string oldRoot_;
};

// Every shipped clip, controller and skeleton loads and compiles without a complaint.
TEST_F(AnimAssetsTest, ShippedAnimationsLoadCleanly) {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(AssetsDir() + "/animations")) {
        std::string path = "animations/" + e.path().stem().string();
        Object* o = Resources::Get().LoadObject(path);
        ASSERT_NE(o, nullptr) << path;
        if (auto* c = dynamic_cast<AnimatorController*>(o)) {
            // Compiling drops transitions it cannot resolve, so equal sizes mean that none was
            // rejected.
            c->Compile();
            EXPECT_EQ(c->compiledTransitions().size(), c->transitions.size()) << path;
        }
        if (auto* clip = dynamic_cast<AnimationClip*>(o)) {
            EXPECT_GT(clip->Length(), 0.f) << path;
        }
        ++n;
    }
    EXPECT_GT(n, 0);
    for (auto& [level, line] : logs)
        EXPECT_EQ(level, LogLevel::Info) << line;
    auto* gift = Resources::Get().Load<SkeletonData>("animations/GiftBox");
    ASSERT_NE(gift, nullptr);
    EXPECT_GE(gift->animations.size(), 4u);
}

TEST_F(AnimAssetsTest, CoinJumpEndsWithOneDespawn) {
    auto* go = eng().CreateGameObject("Coin");
    auto* pickUp = go->AddComponent<PickUpStandIn>();
    auto* anim = go->AddComponent<Animator>();
    anim->controller = Resources::Get().Load<AnimatorController>("animations/Coin");
    ASSERT_TRUE(anim->controller);
    // Half a second at 60 steps a second with the bool unset: idling alone must not despawn.
    Step(30);
    EXPECT_EQ(pickUp->despawns, 0);
    anim->SetBool(Animator::StringToHash("CoinJump"), true);
    Step(120);
    EXPECT_EQ(pickUp->despawns, 1);
    EXPECT_NEAR(go->transform()->localScale().x, 0.f, 1e-4f);
}

}  // namespace
