/*
 * Takes the clip planes out of a view-projection matrix and culls bounding spheres against them.
 */
#pragma once
#include "platform/core/Math.h"

namespace engine {

// The six planes of a view-projection's clip volume, normalised, facing in.
struct Frustum {
    Vector4 p[6];

    static Frustum FromViewProj(const Matrix4& m) {
        Frustum f;
        // glm stores columns, so the transpose makes t[i] row i; row 3 plus row 0 is the left
        // plane, from -w <= x.
        Matrix4 t = glm::transpose(m);
        f.p[0] = t[3] + t[0];
        f.p[1] = t[3] - t[0];
        f.p[2] = t[3] + t[1];
        f.p[3] = t[3] - t[1];
        f.p[4] = t[3] + t[2];
        f.p[5] = t[3] - t[2];
        // Unit normals turn the plane value into a distance that compares with the radius.
        for (auto& p : f.p)
            p /= glm::length(Vector3(p));
        return f;
    }
    bool SphereVisible(const Vector3& c, float r) const {
        for (const auto& q : p)
            if (glm::dot(Vector3(q), c) + q.w < -r) return false;
        return true;
    }
};

}  // namespace engine
