#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A capsule along one local axis (direction 0 = X, 1 = Y, 2 = Z); height counts the caps.
class CapsuleCollider : public Collider {
public:
    static void Reflect(TypeBuilder<CapsuleCollider>& t);
    float radius() const { return _radius; }
    void SetRadius(float r);
    float height() const { return _height; }
    void SetHeight(float h);
    int direction() const { return _direction; }
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    Vector3 ClosestPointLocal(const Vector3& p, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    // Scaled radius and half length of the core segment.
    void Scaled(const Vector3& scale, float& r, float& halfSegment) const;
    float _radius = 0.5f;
    float _height = 2.f;
    int _direction = 1;
};

}  // namespace engine
