/*
 * Collects independent helpers for random strings, hashing, rounding and plane geometry. The three
 * direction functions share one path: an angle is turned into a vector by adding a scaled
 * perpendicular to the base, and the result is then reduced to unit length. They differ in how
 * they treat the sign and range of the angle. The intersection functions treat their inputs as
 * endless lines, each given by a point and a direction.
 */
#include "framework/util/MathUtils.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <random>

#include "framework/util/Sha256.h"
#include "framework/util/Utf16.h"
#include "platform/core/Random.h"

using engine::Vector2;
using engine::Vector3;

std::string MathUtils::PasswordGenerator(int passwordLength, bool strongPassword) {
    static const std::string SPECIAL = "!#$%&'()*+,-./:;<=>?@[\\]_";
    // Lacks lowercase l and uppercase I.
    static const std::string ALNUM = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNOPQRSTUVWXYZ0123456789";
    if (passwordLength < 1) return {};
    std::mt19937 gen(static_cast<uint32_t>(engine::Random::Range(1, 2147483647)));
    std::uniform_int_distribution<size_t> special(0, SPECIAL.size() - 1),
        alnum(0, ALNUM.size() - 1);
    std::string out;
    out.reserve(static_cast<size_t>(passwordLength));
    for (int i = 0; i < passwordLength; ++i) {
        bool useSpecial = false;
        if (strongPassword) {
            // Lengths below 4 leave the range [3, length) empty: the draw then yields 3.
            int m = engine::Random::Range(3, passwordLength);
            // A fresh divisor of at least 3 is drawn for each character. Position 0 is therefore
            // always special, positions 1 and 2 never are, and a later one is special only if its
            // divisor divides the index.
            useSpecial = i % m == 0;
        }
        out += useSpecial ? SPECIAL[special(gen)] : ALNUM[alnum(gen)];
    }
    return out;
}

std::string MathUtils::getHashSha256(const std::string& text) {
    // The hash covers UTF-16 code units, low byte first, so "A" is hashed as 41 00. Feeding the
    // UTF-8 bytes instead would change every result.
    std::u16string u = Utf16::FromUtf8(text);
    std::vector<uint8_t> bytes;
    bytes.reserve(u.size() * 2);
    for (char16_t c : u) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    auto d = Sha256::Digest(bytes.data(), bytes.size());
    std::string hex;
    char buf[3];
    for (uint8_t b : d) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        hex += buf;
    }
    return hex;
}

float MathUtils::Max(const std::vector<float>& values) {
    // Starting from 0 means that an empty list, or one with only negative values, gives 0.
    float m = 0.f;
    for (float v : values)
        if (v > m) m = v;
    return m;
}

// The heading from one point to the other as a rotation about z, in degrees: a target straight
// above gives 90 plus the offset.
Vector3 MathUtils::Angle(const Vector3& from, const Vector3& to, float offset) {
    return {0.f, 0.f, std::atan2(to.y - from.y, to.x - from.x) * engine::Mathf::Rad2Deg + offset};
}

int MathUtils::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int MathUtils::RoundValue(float value, int numZero) {
    // Rounds down first, then zeroes the last numZero digits: 1234.7 with 2 gives 1200. The second
    // step cuts toward zero, so -1234.5 becomes -1235 and then -1200.
    double f = std::floor(static_cast<double>(value));
    // Outside the int range (or NaN) there is nothing sensible to round: saturate.
    if (std::isnan(f)) return 0;
    if (f >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (f <= static_cast<double>(INT_MIN)) return INT_MIN;
    int v = static_cast<int>(f);
    if (numZero <= 0) return v;
    // Ten to the tenth exceeds every int, so nothing would remain; stopping here also keeps p from
    // overflowing.
    if (numZero > 9) return 0;
    int p = 1;
    for (int i = 0; i < numZero; ++i)
        p *= 10;
    return v / p * p;
}

Vector3 MathUtils::GetPointDistanceFromObject(float distance, const Vector3& direction,
                                              const Vector3& fromPoint) {
    // The direction's own length counts: the point lies length + distance - 1 away, which equals
    // distance only for a unit direction.
    return fromPoint + direction + (distance - 1.f) * engine::Normalized(direction);
}

namespace {

Vector3 UnitToward(const Vector3& from, const Vector3& point) {
    return engine::Normalized(point - from);
}

// A clockwise quarter turn in the xy plane: (1, 0) gives (0, -1). Any z is dropped.
Vector3 Quarter(const Vector3& v) {
    return {v.y, -v.x, 0.f};
}

Vector3 QuarterOfLength(const Vector3& v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    // Near-zero vectors give zero rather than a division by almost nothing.
    return len <= 1e-5f ? Vector3(0.f) : Quarter(v) / len;
}

// With p perpendicular to base and equally long, adding tan(degrees) of it tilts base by that
// angle: (1, 0) with p (0, -1) and 45 points along (1, -1). The tangent repeats every 180 degrees,
// so this holds only within 90 degrees either side of base.
Vector3 Turned(const Vector3& base, const Vector3& p, float degrees) {
    return engine::Normalized(base + std::tan(degrees * engine::Mathf::Deg2Rad) * p);
}

Vector3 FromStart(const Vector3& dir, const Vector3& start) {
    // Returns early because a zero vector has no direction to normalise.
    if (dir == Vector3(0.f)) return dir;
    return UnitToward(start, MathUtils::GetPointDistanceFromObject(1.f, dir, start));
}

}  // namespace

namespace {
// The quarter and half turns both variants answer the same way; false for any other angle.
bool SpecialTurn(const Vector3& vectorP, float a, Vector3& dir) {
    if (a == 0.f)
        dir = vectorP;
    else if (a == 90.f)
        dir = QuarterOfLength(vectorP);
    else if (a == 180.f)
        dir = -vectorP;
    else
        return false;
    return true;
}
}  // namespace

Vector3 MathUtils::GetDirectionFromAngle(const Vector3& vectorP, float angle,
                                         const Vector3& positionStart) {
    if (angle > 360.f) angle -= 360.f;
    // The sign is dropped, so -30 and 30 give the same direction.
    float a = std::fabs(angle);
    Vector3 dir;
    if (!SpecialTurn(vectorP, a, dir)) dir = Turned(vectorP, Quarter(vectorP), a);
    return FromStart(dir, positionStart);
}

Vector3 MathUtils::GetDirectionFromAngle_2(const Vector3& vectorP, float angle,
                                           const Vector3& positionStart) {
    float a = angle;
    // Brings negative angles into the positive range: -30 becomes 330, whose negative tangent
    // tilts the other way.
    while (a < 0.f)
        a += 360.f;
    Vector3 dir;
    if (SpecialTurn(vectorP, a, dir)) {
    } else if (a > 90.f && a < 270.f) {
        // Past a quarter turn the tangent alone would point to the wrong side, so the turn starts
        // from the opposite vector: 135 on (1, 0) becomes -45 on (-1, 0) and points along (-1,
        // -1).
        dir = Turned(-vectorP, Quarter(-vectorP), a - 180.f);
    } else {
        dir = Turned(vectorP, Quarter(vectorP), a);
    }
    return FromStart(dir, positionStart);
}

Vector3 MathUtils::GetDirectionFromAngle_3(const Vector3& vectorP, float angle,
                                           const Vector3& positionStart) {
    // The negated perpendicular makes positive angles turn counter-clockwise, opposite to the
    // other two variants: (1, 0) at 45 points along (1, 1).
    Vector3 dir = angle == 0.f ? vectorP : Turned(vectorP, -Quarter(vectorP), angle);
    return FromStart(dir, positionStart);
}

Vector2 MathUtils::GetPointCut(const Vector2& u1, const Vector2& p1, const Vector2& u2,
                               const Vector2& p2) {
    float det = u1.x * u2.y - u1.y * u2.x;
    // Parallel lines give the origin, which a caller cannot tell from a real crossing there.
    if (det == 0.f) return {0.f, 0.f};
    Vector2 d = p2 - p1;
    // Solves for the distance along the first line: u1 (1, 0) from (0, 0) and u2 (0, 1) from (3,
    // -2) give det 1, t 3 and the point (3, 0).
    float t = (d.x * u2.y - d.y * u2.x) / det;
    return p1 + u1 * t;
}

bool MathUtils::LineLineIntersection(Vector3& intersection, const Vector3& linePoint1,
                                     const Vector3& lineVec1, const Vector3& linePoint2,
                                     const Vector3& lineVec2) {
    Vector3 d = linePoint2 - linePoint1;
    Vector3 c = glm::cross(lineVec1, lineVec2);
    float planar = glm::dot(d, c);
    float sq = glm::dot(c, c);
    // The first test rejects lines that do not share a plane, the second parallel ones, whose
    // cross product is near zero and would spoil the division below.
    if (std::fabs(planar) < 0.0001f && sq > 0.0001f) {
        float s = glm::dot(glm::cross(d, lineVec2), c) / sq;
        intersection = linePoint1 + lineVec1 * s;
        return true;
    }
    intersection = Vector3(0.f);
    return false;
}

Vector3 MathUtils::RotateAround(const Vector3& p1, const Vector3& pivotPoint, const Vector3& axis,
                                float angle) {
    // The offset from the pivot is rotated and added back, so the pivot itself stays fixed.
    return pivotPoint + engine::Quat::AngleAxis(angle, axis) * (p1 - pivotPoint);
}
