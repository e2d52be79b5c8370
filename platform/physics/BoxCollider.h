#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A box of the given full size in the collider's frame.
class BoxCollider : public Collider {
public:
    static void Reflect(TypeBuilder<BoxCollider>& t);
    Vector3 size() const { return _size; }
    void SetSize(const Vector3& s);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    Vector3 ClosestPointLocal(const Vector3& p, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    Vector3 _size{1.f};
};

}  // namespace engine
