/*
 * Checks the small helpers for number formatting, hashing, rounding, geometry, passwords, text,
 * files and rotation smoothing. Most cases are tables or single calls with fixed results, centred
 * on the edges: empty input, parallel lines, bad indexes, NaN and overflow. Tests that need
 * logging, a data folder or frame time use the engine fixture, and the password test creates an
 * engine of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "framework/util/BrastelUtils.h"
#include "framework/util/FileIOUtils.h"
#include "framework/util/MathUtils.h"
#include "framework/util/QuaternionUltilities.h"
#include "framework/util/Sha256.h"
#include "framework/util/StringUtils.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

TEST(FormatUtilsTest, CoinAndChipTables) {
    // Digits beyond two decimals are cut, not rounded, so 999999 gives 999.99K and never reaches
    // 1M. Trailing zeros are dropped, and values below 1000 get no suffix.
    const std::pair<float, const char*> coins[] = {
        {3000000, "3M"},     {1234567, "1.23M"}, {2500000, "2.5M"}, {1000000, "1M"},
        {999999, "999.99K"}, {1500, "1.5K"},     {1234, "1.23K"},   {5000, "5K"},
        {1000, "1K"},        {999, "999"},       {12.5f, "12.5"},   {0, "0"}};
    for (auto& [v, want] : coins)
        EXPECT_EQ(BrastelUtils::FormatCoin(v), want) << v;
    // Chips use another format: a single digit is padded to two, and large values are grouped by
    // commas without shortening.
    EXPECT_EQ(BrastelUtils::FormatChip(5), "05");
    EXPECT_EQ(BrastelUtils::FormatChip(1234), "1,234");
    EXPECT_EQ(BrastelUtils::FormatChip(1234567), "1,234,567");
}

TEST(MathUtilsTest, ShaOfTheUtf16Text) {
    // SHA-256 of zero bytes, and of "abc" as UTF-16LE ("a\0b\0c\0").
    EXPECT_EQ(MathUtils::getHashSha256(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Six bytes are hashed here, so the digest differs from the standard one for the three bytes
    // of "abc" in the next test.
    EXPECT_EQ(MathUtils::getHashSha256("abc"),
              "13e228567e8249fce53337f25d7970de3bd68ab2653424c7b8f9fd05e33caedf");
}

TEST(MathUtilsTest, ShaMatchesTheStandardVectors) {
    // 56 bytes of text plus the padding byte and the 8-byte length make 65, one more than a
    // 64-byte block holds, so the padding runs into a second block.
    const std::string two =
        "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";  // two blocks
    auto hex = [](const std::string& s) {
        auto d = Sha256::Digest(reinterpret_cast<const uint8_t*>(s.data()), s.size());
        std::string out;
        // Two hex digits and the terminating null.
        char b[3];
        for (uint8_t x : d) {
            std::snprintf(b, sizeof b, "%02x", x);
            out += b;
        }
        return out;
    };
    EXPECT_EQ(hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hex(two), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(MathUtilsTest, RoundingClampAndMax) {
    // The second argument is the number of trailing digits to clear: 12345.7 with 2 becomes 12300.
    // A half rounds away from zero, so -0.5 gives -1.
    EXPECT_EQ(MathUtils::RoundValue(12345.7f, 2), 12300);
    EXPECT_EQ(MathUtils::RoundValue(-123.2f, 1), -120);
    EXPECT_EQ(MathUtils::RoundValue(-0.5f, 0), -1);
    EXPECT_EQ(MathUtils::RoundValue(1e20f, 2), INT_MAX) << "saturates instead of overflowing";
    EXPECT_EQ(MathUtils::RoundValue(NAN, 0), 0);
    EXPECT_FLOAT_EQ(MathUtils::Max({}), 0.f);
    // The result never falls below 0, so a list of negative numbers gives 0, as an empty one does.
    EXPECT_FLOAT_EQ(MathUtils::Max({-3.f, -1.f}), 0.f);
    EXPECT_FLOAT_EQ(MathUtils::Max({-3.f, 4.f, 2.f}), 4.f);
    EXPECT_EQ(MathUtils::Clamp(5, 0, 3), 3);
}

TEST(MathUtilsTest, ShiftElementMovesOneAndIgnoresBadIndexes) {
    std::vector<int> v{0, 1, 2, 3, 4};
    // The element is taken out first and then inserted at the target index: without the 1 the list
    // is 0, 2, 3, 4, and inserting at 3 gives 0, 2, 3, 1, 4.
    MathUtils::ShiftElement(v, 1, 3);
    EXPECT_EQ(v, (std::vector<int>{0, 2, 3, 1, 4}));
    MathUtils::ShiftElement(v, 3, 0);
    EXPECT_EQ(v, (std::vector<int>{1, 0, 2, 3, 4}));
    // An index outside the vector, on either side, leaves it unchanged.
    MathUtils::ShiftElement(v, 2, 9);
    MathUtils::ShiftElement(v, -1, 2);
    EXPECT_EQ(v, (std::vector<int>{1, 0, 2, 3, 4}));
}

TEST(MathUtilsTest, LinesAndRotations) {
    Vector3 hit;
    // Each line is given as a point and a direction. The x axis meets the vertical line through x
    // = 2 at (2, 0, 0).
    EXPECT_TRUE(MathUtils::LineLineIntersection(hit, {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {0, 1, 0}));
    EXPECT_NEAR(hit.x, 2.f, 1e-5f);
    EXPECT_FALSE(MathUtils::LineLineIntersection(hit, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}));
    // Parallel lines also reset the output, so the earlier hit does not linger.
    EXPECT_EQ(hit, Vector3(0.f));
    // Here the direction comes before the point: the horizontal line y = 1 and the vertical line x
    // = 3 cross at (3, 1).
    Vector2 cut = MathUtils::GetPointCut({1, 0}, {0, 1}, {0, 1}, {3, 0});
    EXPECT_NEAR(cut.x, 3.f, 1e-5f);
    EXPECT_NEAR(cut.y, 1.f, 1e-5f);
    EXPECT_EQ(MathUtils::GetPointCut({1, 0}, {0, 0}, {2, 0}, {0, 1}), Vector2(0.f));
    Vector3 r = MathUtils::RotateAround({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 90);
    EXPECT_NEAR(r.z, -1.f, 1e-5f);
    // The direction from the first point to the second is 90 degrees, and the offset of 10 is
    // added to it.
    EXPECT_FLOAT_EQ(MathUtils::Angle({0, 0, 0}, {0, 1, 0}, 10.f).z, 100.f);
    Vector3 d = MathUtils::GetDirectionFromAngle({1, 0, 0}, 45.f, {0, 0, 0});
    EXPECT_NEAR(d.x, std::sqrt(0.5f), 1e-4f);
    // A positive angle turns clockwise in the xy plane, so 45 degrees from +x points down and to
    // the right.
    EXPECT_NEAR(d.y, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(MathUtils::GetDirectionFromAngle({1, 0, 0}, 180.f, {0, 0, 0}).x, -1.f, 1e-5f);
}

TEST(MathUtilsTest, PasswordsUseTheirAlphabets) {
    const std::string alnum = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNOPQRSTUVWXYZ0123456789";
    Engine e;  // the generator draws its seed from the engine's random numbers
    std::string weak = MathUtils::PasswordGenerator(8, false);
    ASSERT_EQ(weak.size(), 8u);
    for (char c : weak)
        EXPECT_NE(alnum.find(c), std::string::npos);
    std::string strong = MathUtils::PasswordGenerator(8, true);
    ASSERT_EQ(strong.size(), 8u);
    EXPECT_EQ(alnum.find(strong[0]), std::string::npos)
        << "a strong one starts with a special character";
    // Length zero wins over the leading special character, so the result stays empty.
    EXPECT_EQ(MathUtils::PasswordGenerator(0, true), "");
}

TEST(StringUtilsTest, SplitRemoveReverse) {
    EXPECT_EQ(StringUtils::SplitString(",a"), std::vector<std::string>{"a"});
    EXPECT_EQ(StringUtils::SplitString("hi, yo!"),
              (std::vector<std::string>{"h", "i,", " ", "y", "o!"}));
    // Only the line feed is removed; the carriage return stays.
    EXPECT_EQ(StringUtils::RemoveEnter("a\r\nb\n"), "a\rb");
    // Reversal goes by character: é takes two bytes in UTF-8, and swapping them would leave
    // invalid text.
    EXPECT_EQ(StringUtils::Reverse(std::string("abé")), std::optional<std::string>("éba"));
    // A missing string stays missing and does not become an empty one.
    EXPECT_EQ(StringUtils::Reverse(std::nullopt), std::nullopt);
    EXPECT_TRUE(StringUtils::CheckNullOrEmpty(std::string()));
    EXPECT_TRUE(StringUtils::CheckNullOrEmpty(std::nullopt));
}

class UtilEngineTest : public EngineFixture {};

TEST_F(UtilEngineTest, FilesReadWithTheTxtFallbackAndMissingOnesSayWhich) {
    std::string base = TempDir() + "/notes";
    FileIOUtils::WriteTextFile(base + ".txt", "hello");
    // The path has no extension, so the file is found through the added ".txt". The text comes
    // back with a line break that was not written.
    EXPECT_EQ(FileIOUtils::ReadTextFile(base), std::optional<std::string>("hello\n"));
    EXPECT_EQ(FileIOUtils::ReadTextFile(TempDir() + "/nope"), std::nullopt);
    EXPECT_TRUE(Logged(LogLevel::Info, "Could not find file '" + TempDir() + "/nope'."));
}

TEST_F(UtilEngineTest, QuaternionSmoothDampConvergesAndNeverGivesNaN) {
    // vel carries the smoothing state from one call to the next, so the same variable must be
    // passed each time.
    Quaternion q = Quat::identity, target = Quat::Euler(0, 90, 0), vel(0, 0, 0, 0);
    for (int i = 0; i < 200; ++i) {
        // Each call needs a new frame, because the smoothing advances with frame time. 200 frames
        // are over 3 s, far longer than the 0.1 s smoothing time.
        Step();
        q = QuaternionUltilities::SmoothDamp(q, target, vel, 0.1f);
    }
    EXPECT_LT(Quat::Angle(q, target), 0.5f);
    // An all-zero quaternion has no length, so normalising it without a check would divide by zero
    // and give NaN.
    Quaternion zero(0, 0, 0, 0), v2(0, 0, 0, 0);
    Step();
    Quaternion out = QuaternionUltilities::SmoothDamp(zero, zero, v2, 0.1f);
    EXPECT_FALSE(std::isnan(out.w));
}

}  // namespace
