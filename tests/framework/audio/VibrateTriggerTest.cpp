#include <optional>
#include <vector>

#include "AudioTestSupport.h"
#include "framework/audio/VibrateTrigger.h"
#include "platform/sdk/Vibrator.h"
#include "platform/storage/PlayerPrefs.h"

namespace audio_test {

class VibrateTriggerTest : public AudioFixture {
protected:
    std::vector<VibrationRecord> Records() { return Vibrator::Get().Records(); }
};

struct HapticsCase {
    std::optional<int> stored;
    bool vibrates;
};

class VibrateTriggerFlagTest : public VibrateTriggerTest,
                               public ::testing::WithParamInterface<HapticsCase> {};

// Only a stored 1 (or nothing stored) vibrates.
TEST_P(VibrateTriggerFlagTest, VibratesOnlyWhenTheStoredFlagIsOne) {
    if (GetParam().stored) PlayerPrefs::SetInt("_hapticsKey", *GetParam().stored);
    VibrateTrigger::Vibrate(70);
    auto r = Records();
    if (GetParam().vibrates) {
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].milliseconds, 70);
        EXPECT_FALSE(r[0].cancel);
    } else {
        EXPECT_TRUE(r.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, VibrateTriggerFlagTest,
                         ::testing::Values(HapticsCase{std::nullopt, true}, HapticsCase{1, true},
                                           HapticsCase{0, false}, HapticsCase{2, false},
                                           HapticsCase{-1, false}));

TEST_F(VibrateTriggerTest, CanVibrateDefaultsToOnAndStoresWhatIsSet) {
    EXPECT_EQ(VibrateTrigger::CanVibrate(), 1);
    VibrateTrigger::CanVibrate(0);
    EXPECT_EQ(PlayerPrefs::GetInt("_hapticsKey", 1), 0);
    EXPECT_EQ(VibrateTrigger::CanVibrate(), 0);
}

// The flag is read again at each call, so a change in the store counts at the next one.
TEST_F(VibrateTriggerTest, AChangeInTheStoreTakesEffectAtTheNextVibrate) {
    VibrateTrigger::CanVibrate(0);
    VibrateTrigger::Vibrate(50);
    EXPECT_TRUE(Records().empty());
    PlayerPrefs::SetInt("_hapticsKey", 1);
    VibrateTrigger::Vibrate(50);
    ASSERT_EQ(Records().size(), 1u);
    PlayerPrefs::SetInt("_hapticsKey", 0);
    VibrateTrigger::Vibrate(50);
    EXPECT_EQ(Records().size(), 1u);
}

TEST_F(VibrateTriggerTest, CancelReachesTheVibratorAndItIsAlwaysThere) {
    VibrateTrigger::Cancel();
    auto r = Records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].cancel);
    EXPECT_TRUE(VibrateTrigger::IsAndroid());
}

}  // namespace audio_test
