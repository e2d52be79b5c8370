/*
 * Keeps a body's settings in fields and passes them on to a Bullet body while one exists. Setters
 * check and store a value, then have PhysicsWorld apply it or rebuild the body. Forces and
 * velocities go straight to Bullet and are dropped without a body or on a kinematic one. Move
 * targets are only stored, and PhysicsWorld::Step uses them up. Bullet's origin is the centre of
 * mass, so poses are converted on the way out.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FieldChecks.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Callers return at once on false, so a NaN or infinity leaves the old state untouched instead of
// spreading through the simulation.
bool CheckFinite(const Rigidbody* rb, const char* what, const Vector3& v) {
    if (IsFinite(v)) return true;
    Debug::LogWarning(std::string("Rigidbody on '") + rb->gameObject()->name() + "': " + what +
                      " must be finite; ignored");
    return false;
}

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    using namespace physics_checks;
    t.Field("mass", &Rigidbody::_mass, AboveZero)
        .Field("drag", &Rigidbody::_drag, NotNegative)
        .Field("angularDrag", &Rigidbody::_angularDrag, NotNegative)
        .Field("useGravity", &Rigidbody::_useGravity)
        .Field("isKinematic", &Rigidbody::_isKinematic)
        .Field("constraints", &Rigidbody::_constraints)
        .Field("maxAngularVelocity", &Rigidbody::_maxAngularVelocity, NotNegative);
}

void Rigidbody::OnEnable() {
    // Values were checked where they came in: by the setters and, from files, by the same rules.
    PhysicsWorld::Get().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (_worldIndex >= 0) PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody::SetMass(float m) {
    if (!physics_checks::Accept(physics_checks::AboveZero, m, this, "Rigidbody", "mass")) return;
    if (m == _mass) return;
    _mass = m;
    if (_body) PhysicsWorld::Get().ApplyBodySettings(this);
}

// Nothing is pushed to Bullet: Step reads the field and scales the velocity by 1 / (1 + drag *
// dt). Drag 2 at dt 0.02 keeps 1 / 1.04, about 96%, per step.
void Rigidbody::SetDrag(float d) {
    if (physics_checks::Accept(physics_checks::NotNegative, d, this, "Rigidbody", "drag"))
        _drag = d;
}

void Rigidbody::SetAngularDrag(float d) {
    if (physics_checks::Accept(physics_checks::NotNegative, d, this, "Rigidbody", "angularDrag"))
        _angularDrag = d;
}

void Rigidbody::SetUseGravity(bool g) {
    if (g == _useGravity) return;
    _useGravity = g;
    if (_body) PhysicsWorld::Get().ApplyBodySettings(this);
}

void Rigidbody::SetIsKinematic(bool k) {
    if (k == _isKinematic) return;
    _isKinematic = k;
    // Step treats a target differently for each kind (kinematic bodies travel to it, others
    // teleport), so one set for the old kind is dropped.
    _hasMoveTarget = false;
    // Re-adding the body makes the broad phase filter its pairs by the new kind.
    if (_body) PhysicsWorld::Get().RebuildBody(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    if (c == _constraints) return;
    _constraints = c;
    if (_body) PhysicsWorld::Get().ApplyBodySettings(this);
}

// A lower limit does not slow a spinning body here; Step clamps the spin after it simulates.
void Rigidbody::SetMaxAngularVelocity(float w) {
    if (physics_checks::Accept(physics_checks::NotNegative, w, this, "Rigidbody",
                               "maxAngularVelocity"))
        _maxAngularVelocity = w;
}

Vector3 Rigidbody::velocity() const {
    return _body ? ToVec(_body->getLinearVelocity()) : Vector3(0.f);
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!_body || _isKinematic || !CheckFinite(this, "velocity", v)) return;
    _body->setLinearVelocity(ToBt(v));
    // Bullet does not wake a sleeping body when its velocity is set. A zero velocity is left out
    // so that repeating it lets the body rest.
    if (v != Vector3(0.f)) _body->activate();
}

Vector3 Rigidbody::angularVelocity() const {
    return _body ? ToVec(_body->getAngularVelocity()) : Vector3(0.f);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!_body || _isKinematic || !CheckFinite(this, "angularVelocity", w)) return;
    _body->setAngularVelocity(ToBt(ClampMagnitude(w, _maxAngularVelocity)));
    if (w != Vector3(0.f)) _body->activate();
}

void Rigidbody::SetCenterOfMass(const Vector3& c) {
    if (!CheckFinite(this, "centerOfMass", c)) return;
    _centerOfMass = c;
    _customCenterOfMass = true;
    // A rebuild is needed because both the body's pose and the placing of its shapes are relative
    // to this point.
    if (_body) PhysicsWorld::Get().RebuildBody(this);
}

void Rigidbody::ResetCenterOfMass() {
    _customCenterOfMass = false;
    if (_body) PhysicsWorld::Get().RebuildBody(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (_body) return ToVec(_body->getWorldTransform().getOrigin());
    return transform()->TransformPoint(_centerOfMass);
}

// Adds the spin's share, angular velocity x offset from the centre of mass. A spin of (0, 0, 2) at
// offset (3, 0, 0) adds (0, 6, 0).
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!_body) return Vector3(0.f);
    return ToVec(
        _body->getVelocityInLocalPoint(ToBt(worldPoint) - _body->getWorldTransform().getOrigin()));
}

Vector3 Rigidbody::position() const {
    if (!_body) return transform()->position();
    const btTransform& xf = _body->getWorldTransform();
    // Undoes the centre of mass offset: with no rotation, an origin at (5, 3, 0) and a centre of
    // (0, 1, 0) give (5, 2, 0).
    return ToVec(xf.getOrigin()) - ToQuat(xf.getRotation()) * _centerOfMass;
}

Quaternion Rigidbody::rotation() const {
    if (!_body) return transform()->rotation();
    return ToQuat(_body->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(const Vector3& p) {
    if (!CheckFinite(this, "position", p)) return;
    Quaternion r = rotation();
    transform()->SetPosition(p);
    if (!_body) return;
    PhysicsWorld::Get().TeleportBody(this, p, r);
    // An older target would otherwise pull the body away again at the next step.
    _hasMoveTarget = false;
    // Must follow the transform write, which changes the version. SyncTransforms then sees nothing
    // new and does not teleport the body a second time.
    _seenVersion = transform()->changeVersion();
    for (Collider* c : _colliders)
        c->_seenVersion = c->transform()->changeVersion();
}

void Rigidbody::SetRotation(const Quaternion& r) {
    if (!IsFinite(r)) {
        Debug::LogWarning("Rigidbody on '" + gameObject()->name() + "': rotation must be finite");
        return;
    }
    Quaternion q = glm::normalize(r);
    // This is the object's origin, which stays in place; an offset centre of mass swings around
    // it.
    Vector3 p = position();
    transform()->SetRotation(q);
    if (!_body) return;
    PhysicsWorld::Get().TeleportBody(this, p, q);
    _hasMoveTarget = false;
    _seenVersion = transform()->changeVersion();
    for (Collider* c : _colliders)
        c->_seenVersion = c->transform()->changeVersion();
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!CheckFinite(this, "MovePosition target", p)) return;
    // The first call since the last step fills in the other half from the current pose. Later
    // calls keep it, so MovePosition and MoveRotation combine in either order.
    if (!_hasMoveTarget) _moveRotation = rotation();
    _movePosition = p;
    _hasMoveTarget = true;
}

void Rigidbody::MoveRotation(const Quaternion& r) {
    if (!IsFinite(r)) {
        Debug::LogWarning("Rigidbody on '" + gameObject()->name() +
                          "': MoveRotation target must be finite");
        return;
    }
    if (!_hasMoveTarget) _movePosition = position();
    _moveRotation = glm::normalize(r);
    _hasMoveTarget = true;
}

// For mass 2, f = (10, 0, 0) and dt 0.02, the speed gained before drag is 0.1 over the step for
// Force, 0.2 for Acceleration, and at once 5 for Impulse and 10 for VelocityChange.
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (!_body || _isKinematic || !CheckFinite(this, "force", f)) return;
    btVector3 v = ToBt(f);
    switch (mode) {
        case ForceMode::Force:
            _body->applyCentralForce(v);
            break;
        case ForceMode::Acceleration:
            _body->applyCentralForce(v * _mass);
            break;
        case ForceMode::Impulse:
            _body->applyCentralImpulse(v);
            break;
        case ForceMode::VelocityChange:
            // Writing the velocity directly bypasses the linear factor that the apply calls use,
            // so it is multiplied in here to keep locked axes still.
            _body->setLinearVelocity(_body->getLinearVelocity() + v * _body->getLinearFactor());
            break;
    }
    if (f != Vector3(0.f)) _body->activate();
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) {
    AddForce(rotation() * f, mode);
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (!_body || _isKinematic || !CheckFinite(this, "torque", t)) return;
    btVector3 v = ToBt(t);
    switch (mode) {
        case ForceMode::Force:
            _body->applyTorque(v);
            break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration with the body's inertia.
            btMatrix3x3 invI = _body->getInvInertiaTensorWorld();
            _body->applyTorque(invI.inverse() * v);
            break;
        }
        case ForceMode::Impulse:
            _body->applyTorqueImpulse(v);
            break;
        case ForceMode::VelocityChange:
            _body->setAngularVelocity(_body->getAngularVelocity() + v * _body->getAngularFactor());
            break;
    }
    if (t != Vector3(0.f)) _body->activate();
}

void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) {
    AddTorque(rotation() * t, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& worldPoint, ForceMode mode) {
    if (!_body || _isKinematic || !CheckFinite(this, "force", f)) return;
    // A force off the centre equals the same force at the centre plus the torque r x f: r = (2, 0,
    // 0) and f = (0, 3, 0) give (0, 0, 6).
    Vector3 r = worldPoint - worldCenterOfMass();
    AddForce(f, mode);
    AddTorque(glm::cross(r, f), mode);
}

void Rigidbody::Sleep() {
    if (!_body || _isKinematic) return;
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    // Step skips inactive bodies, so no pose is written back until something wakes this one.
    _body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_body && !_isKinematic) _body->activate(true);
}

// False without a Bullet body and for kinematic bodies, whatever their activation state.
bool Rigidbody::IsSleeping() const {
    return _body && !_isKinematic && _body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
