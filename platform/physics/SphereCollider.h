#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A ball; its radius grows with the largest axis of the transform's scale.
class SphereCollider : public Collider {
public:
    static void Reflect(TypeBuilder<SphereCollider>& t);
    float radius() const { return _radius; }
    void SetRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    Vector3 ClosestPointLocal(const Vector3& p, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    float ScaledRadius(const Vector3& scale) const;
    float _radius = 0.5f;
};

}  // namespace engine
