/*
 * Static helpers for clamping, angles, geometry, passwords, hashing and list order; the class
 * holds no state, so calls need no instance and no set order. Only ShiftElement has its body here,
 * because a template must be visible wherever it is instantiated for a new element type. The
 * geometry functions take points and directions by const reference and return new values, except
 * LineLineIntersection, which has a writable output parameter.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Math.h"

class MathUtils {
public:
    static std::string PasswordGenerator(int passwordLength, bool strongPassword);
    // SHA-256 of the text's UTF-16 little-endian bytes, as 64 lower-case hex digits.
    static std::string getHashSha256(const std::string& text);

    // Moves one element to newIndex, shifting those between one place toward oldIndex. Indexes
    // outside the array change nothing.
    template <class T>
    static void ShiftElement(std::vector<T>& array, int oldIndex, int newIndex) {
        // Signed, so the comparisons with the int indexes below stay signed and a negative index
        // is not turned into a huge unsigned one.
        const int n = static_cast<int>(array.size());
        // An empty array has n = 0, so any pair of indexes returns here and the iterator
        // arithmetic below stays in range.
        if (oldIndex == newIndex || oldIndex < 0 || newIndex < 0 || oldIndex >= n || newIndex >= n)
            return;
        // A rotation's end is exclusive, hence the + 1. With A B C D, moving 0 to 2 rotates the
        // first three and gives B C A D; moving 3 to 1 rotates the last three and gives A D B C.
        auto first = array.begin();
        if (oldIndex < newIndex)
            std::rotate(first + oldIndex, first + oldIndex + 1, first + newIndex + 1);
        else
            std::rotate(first + newIndex, first + oldIndex, first + oldIndex + 1);
    }

    // The largest value but never below 0 (the scan starts at 0).
    static float Max(const std::vector<float>& values);
    static engine::Vector3 Angle(const engine::Vector3& from, const engine::Vector3& to,
                                 float offset);
    static int Clamp(int value, int min, int max);
    static int RoundValue(float value, int numZero);
    static engine::Vector3 GetPointDistanceFromObject(float distance,
                                                      const engine::Vector3& direction,
                                                      const engine::Vector3& fromPoint);
    static engine::Vector3 GetDirectionFromAngle(const engine::Vector3& vectorP, float angle,
                                                 const engine::Vector3& positionStart);
    static engine::Vector3 GetDirectionFromAngle_2(const engine::Vector3& vectorP, float angle,
                                                   const engine::Vector3& positionStart);
    static engine::Vector3 GetDirectionFromAngle_3(const engine::Vector3& vectorP, float angle,
                                                   const engine::Vector3& positionStart);
    static engine::Vector2 GetPointCut(const engine::Vector2& u_d1,
                                       const engine::Vector2& pointIn_d1,
                                       const engine::Vector2& u_d2,
                                       const engine::Vector2& pointIn_d2);
    static bool LineLineIntersection(engine::Vector3& intersection,
                                     const engine::Vector3& linePoint1,
                                     const engine::Vector3& lineVec1,
                                     const engine::Vector3& linePoint2,
                                     const engine::Vector3& lineVec2);
    static engine::Vector3 RotateAround(const engine::Vector3& p1,
                                        const engine::Vector3& pivotPoint,
                                        const engine::Vector3& axis, float angle);
};
