/*
 * Seeds the shared generator, checks the bounds of many draws along with an empty range and a unit
 * vector, then seeds it twice alike to see the same value again.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

using namespace engine;

TEST(RandomTest, RangesAndSeeding) {
    Random::InitState(42);
    std::set<int> ints;
    bool sawTop = false, sawBottom = false;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the upper bound of the int range is excluded";
        ints.insert(v);
        float f = Random::Range(0.f, 1.f);
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
        // With 20000 even draws, about 20 should fall within 0.001 of each end.
        sawTop |= f > 0.999f;
        sawBottom |= f < 0.001f;
    }
    EXPECT_EQ(ints.size(), 3u);
    EXPECT_TRUE(sawTop && sawBottom);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its start";
    EXPECT_NEAR(glm::length(Random::onUnitSphere()), 1.f, 1e-5f);
    Random::InitState(9);
    float a = Random::value();
    Random::InitState(9);
    EXPECT_EQ(Random::value(), a);
}
