// The physics world's colliders and bodies: building their Bullet objects and keeping them
// in step with their transforms.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsHandle.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

// Keeps Bullet objects matched to the engine's colliders and bodies. A solid collider under a body
// that is in the world becomes part of that body's shape, other colliders get a collision object
// of their own, and DetachCollider undoes whichever was done. RebuildBody lays out a body's
// colliders, computes its centre of mass and inertia and ends in ApplyBodySettings. Poses enter
// Bullet through SyncCollider and TeleportBody and return through WriteBack, and stored change
// versions tell moves already handled from new ones.
void PhysicsWorld::AddCollider(Collider* c) {
    if (!_colliders.Add(c)) return;
    AttachCollider(c);
}

// Exit callbacks go out first, while the collider is still attached to its shape and body. A
// collider that is not in the world is left alone.
void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->_worldIndex < 0) return;
    DropContactsOf(c);
    DetachCollider(c);
    _colliders.Remove(c);
}

// The contact snapshot is not touched, so a pair that still touches after the next step is
// reported as a stay, not as an exit and a new enter.
void PhysicsWorld::RebuildCollider(Collider* c) {
    if (c->_worldIndex < 0) return;
    DetachCollider(c);
    AttachCollider(c);
}

void PhysicsWorld::AttachCollider(Collider* c) {
    Transform* t = c->transform();
    Vector3 scale = t->lossyScale();
    c->_shape = c->BuildShape(scale);
    c->_shape->setUserPointer(c);
    c->_builtScale = scale;
    c->_seenVersion = t->changeVersion();
    if (!c->_handle) c->_handle = std::make_unique<PhysicsHandle>();
    c->_handle->collider = c;

    // The nearest body up the tree owns the collider, if that body is in the world.
    Rigidbody* body = c->gameObject()->GetComponentInParent<Rigidbody>();
    if (body && body->_worldIndex < 0) body = nullptr;
    c->_body = body;
    if (body && !c->_isTrigger) {
        if (!c->CanBeDynamic() && !body->_isKinematic)
            Debug::LogWarning("MeshCollider on '" + c->gameObject()->name() +
                              "': a non-convex mesh on a moving body does not collide; mark it "
                              "convex or the body kinematic");
        // The place in this list becomes the child index in the body's compound shape, which
        // Resolve uses to get back to the collider.
        body->_colliders.push_back(c);
        RebuildBody(body);
        c->_inWorld = true;
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c->_shape.get());
    obj->setUserPointer(c->_handle.get());
    Vector3 pos = t->position();
    Quaternion rot = t->rotation();
    // The centre is scaled, then rotated, then moved: position (1, 0, 0), centre (0, 1, 0), scale
    // (1, 2, 1) and no rotation give (1, 2, 0).
    obj->setWorldTransform(ToBt(pos + rot * (c->_center * scale), rot));
    const PhysicMaterial& m = c->material() ? *c->material() : PhysicMaterial::Default();
    obj->setFriction(m.dynamicFriction);
    obj->setRestitution(m.bounciness);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c->_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A body at this point means a trigger, since solid colliders of a body returned above; it is
    // kinematic because the body carries it around.
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    obj->setCollisionFlags(flags);
    _world->addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
    // Static objects sleep so the world never refreshes their bounds; a trigger carried by a
    // body moves every step and stays awake.
    obj->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c->_object = std::move(obj);
    c->_inWorld = true;
}

// An own collision object shows that AttachCollider took its second path; otherwise the collider
// sits in its body's list. The handle is kept for the next attach.
void PhysicsWorld::DetachCollider(Collider* c) {
    if (!c->_inWorld) return;
    c->_inWorld = false;
    if (c->_object) {
        _world->removeCollisionObject(c->_object.get());
        c->_object.reset();
    } else if (Rigidbody* b = c->_body.get()) {
        std::erase(b->_colliders, c);
        RebuildBody(b);  // before the shape goes, since the body's shape refers to it
    }
    c->_body.Reset();
    c->_bodyIndex = -1;
    c->_shape.reset();
}

void PhysicsWorld::SyncCollider(Collider* c) {
    Transform* t = c->transform();
    uint32_t v = t->changeVersion();
    if (v == c->_seenVersion) return;
    c->_seenVersion = v;
    Vector3 scale = t->lossyScale();
    if (glm::any(glm::greaterThan(glm::abs(scale - c->_builtScale), Vector3(1e-6f)))) {
        RebuildCollider(c);
        return;
    }
    if (c->_object) {
        Quaternion rot = t->rotation();
        c->_object->setWorldTransform(ToBt(t->position() + rot * (c->_center * scale), rot));
        _world->updateSingleAabb(c->_object.get());
    } else if (Rigidbody* b = c->_body.get()) {
        // Moves of the body itself reach the Bullet body as a pose update (see SyncTransforms);
        // only a move inside the body changes its layout.
        if (c->transform() == b->transform()) return;
        Vector3 p;
        Quaternion r;
        LocalPoseInBody(b, c, p, r);
        // Rounding of the world poses is no move (q and -q are the same turn).
        const Quaternion& was = c->_rotationInBody;
        // A stored (0, 0, 0, 1) against a new (0, 0, 0, -1) has a difference of length 2 but a sum
        // of length 0, so the minimum reports no turn.
        float turned =
            std::min(glm::length(glm::vec4(r.x - was.x, r.y - was.y, r.z - was.z, r.w - was.w)),
                     glm::length(glm::vec4(r.x + was.x, r.y + was.y, r.z + was.z, r.w + was.w)));
        // The stored pose is not updated here, so slow drift adds up: moves of 0.00004 pass twice,
        // and the third, 0.00012 from the stored pose, is acted on.
        if (glm::length(p - c->_poseInBody) < 1e-4f && turned < 1e-5f) return;
        if (b->_isKinematic && b->_compound && c->_bodyIndex >= 0) {
            // Mass and inertia play no part in a kinematic body: move the child in place.
            auto* compound = static_cast<btCompoundShape*>(b->_compound.get());
            // Children are placed relative to the centre of mass, which is the Bullet body's
            // origin. The last argument refreshes the compound's own bounds.
            compound->updateChildTransform(c->_bodyIndex, ToBt(p - b->_centerOfMass, r), true);
            c->_poseInBody = p;
            c->_rotationInBody = r;
            if (b->_body->isInWorld()) _world->updateSingleAabb(b->_body.get());
            return;
        }
        RebuildBody(b);
    }
}

// Scale is not divided out, so the result is in the body's axes but in world units: a child 2
// world units along the body's x axis gives x = 2 whatever the body's scale.
void PhysicsWorld::LocalPoseInBody(const Rigidbody* b, const Collider* c, Vector3& pos,
                                   Quaternion& rot) {
    Transform* bt = b->transform();
    Transform* ct = c->transform();
    Quaternion inv = glm::inverse(bt->rotation());
    Quaternion cr = ct->rotation();
    Vector3 world = ct->position() + cr * (c->_center * ct->lossyScale());
    pos = inv * (world - bt->position());
    rot = inv * cr;
}

// The body's list and its compound children share one order, so a child index selects the
// collider. An index outside the list, such as -1 when Bullet gives none, falls back to the first
// collider; an object without a handle gives null.
Collider* PhysicsWorld::Resolve(const btCollisionObject* o, int childIndex) {
    PhysicsHandle* h = HandleOf(o);
    if (!h) return nullptr;
    if (h->collider) return h->collider;
    const auto& cs = h->body->_colliders;
    if (cs.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(cs.size())) return cs.front();
    return cs[static_cast<size_t>(childIndex)];
}

// Colliders are detached, the body is built, and then they are attached again, which now finds
// this body. Building in between gives a body without colliders its Bullet object too. Colliders
// whose nearest body is another one stay where they are.
void PhysicsWorld::AddBody(Rigidbody* b) {
    if (!_bodies.Add(b)) return;
    if (!b->_handle) b->_handle = std::make_unique<PhysicsHandle>();
    b->_handle->body = b;
    // Colliders below that belong to this body now leave their old home.
    std::vector<Collider*>& below = _below;
    below.clear();
    b->gameObject()->GetComponentsInChildren<Collider>(below);
    for (Collider* c : below)
        if (c->_worldIndex >= 0 && c->gameObject()->GetComponentInParent<Rigidbody>() == b) {
            DetachCollider(c);
            c->_body.Reset();
        }
    RebuildBody(b);
    for (Collider* c : below)
        if (c->_worldIndex >= 0 && !c->_inWorld) AttachCollider(c);
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    if (!_bodies.Remove(b)) return;
    // Its colliders (and triggers carried by it) become static, or join a body further up.
    std::vector<Collider*>& owned = _owned;
    // A copy is walked, because DetachCollider erases from the body's own list. Triggers are not
    // in that list and are found by their reference to the body.
    owned.assign(b->_colliders.begin(), b->_colliders.end());
    for (Collider* c : _colliders)
        if (c->_body.get() == b && c->_object) owned.push_back(c);
    for (Collider* c : owned)
        DetachCollider(c);
    if (b->_body && b->_body->isInWorld()) _world->removeRigidBody(b->_body.get());
    b->_colliders.clear();
    for (Collider* c : owned)
        AttachCollider(c);
}

// Takes the body out of the world, lays out its colliders and puts it back with its old
// velocities, so a moving dynamic body is not stopped by a change of colliders. The btRigidBody is
// made once and reused with a new shape.
void PhysicsWorld::RebuildBody(Rigidbody* b) {
    if (b->_worldIndex < 0) return;
    Vector3 linVel(0.f), angVel(0.f);
    if (b->_body) {
        linVel = ToVec(b->_body->getLinearVelocity());
        angVel = ToVec(b->_body->getAngularVelocity());
        if (b->_body->isInWorld()) _world->removeRigidBody(b->_body.get());
    }
    Transform* t = b->transform();
    Vector3 pos = t->position();
    Quaternion rot = t->rotation();
    Quaternion inv = glm::inverse(rot);

    // Each collider's frame relative to the body.
    struct Part {
        Collider* c;
        Vector3 p;
        Quaternion r;
        float volume;
    };
    Part parts[16];
    std::vector<Part> more;
    size_t n = b->_colliders.size();
    Part* ps = parts;
    if (n > 16) {
        more.resize(n);
        ps = more.data();
    }
    float totalVolume = 0.f;
    Vector3 weighted(0.f);
    for (size_t i = 0; i < n; ++i) {
        Collider* c = b->_colliders[i];
        Transform* ct = c->transform();
        Vector3 scale = ct->lossyScale();
        Quaternion cr = ct->rotation();
        Vector3 world = ct->position() + cr * (c->_center * scale);
        // The floor on the volume keeps totalVolume above zero, so the divisions below also work
        // for a body made only of flat shapes.
        ps[i] = {c, inv * (world - pos), inv * cr, std::max(c->Volume(scale), 1e-9f)};
        c->_bodyIndex = static_cast<int>(i);
        c->_poseInBody = ps[i].p;
        c->_rotationInBody = ps[i].r;
        totalVolume += ps[i].volume;
        weighted += ps[i].p * ps[i].volume;
    }
    // Volumes 1 at x = 0 and 3 at x = 4 put the centre at 12 / 4 = 3. A custom centre takes
    // precedence.
    Vector3 com = b->_customCenterOfMass ? b->_centerOfMass
                  : n > 0                ? weighted / totalVolume
                                         : Vector3(0.f);
    b->_centerOfMass = com;

    btCollisionShape* shape = nullptr;
    btVector3 inertia(0, 0, 0);
    float mass = b->_mass;
    b->_compound.reset();
    if (n == 1 && glm::length(ps[0].p - com) < 1e-6f &&
        Quat::Angle(ps[0].r, Quat::identity) < 1e-3f) {
        shape = ps[0].c->_shape.get();
        shape->calculateLocalInertia(mass, inertia);
    } else if (n > 0) {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(n));
        btVector3 sum(0, 0, 0);
        for (size_t i = 0; i < n; ++i) {
            Vector3 d = ps[i].p - com;
            compound->addChildShape(ToBt(d, ps[i].r), ps[i].c->_shape.get());
            // Mass is shared by volume: 8 over volumes 1 and 3 gives 2 and 6.
            float mi = mass * ps[i].volume / totalVolume;
            btVector3 li;
            ps[i].c->_shape->calculateLocalInertia(mi, li);
            // Rotated child inertia, diagonal part only, then moved to the centre of mass.
            btMatrix3x3 rm(ToBt(ps[i].r));
            btMatrix3x3 local = rm.scaled(li) * rm.transpose();
            // The offset adds the parallel axis term: a part of mass 2 at (0, 3, 0) adds 2 * 9 =
            // 18 about x and z and nothing about y.
            sum += btVector3(local[0][0] + mi * (d.y * d.y + d.z * d.z),
                             local[1][1] + mi * (d.x * d.x + d.z * d.z),
                             local[2][2] + mi * (d.x * d.x + d.y * d.y));
        }
        inertia = sum;
        shape = compound.get();
        b->_compound = std::move(compound);
    } else {
        // The inertia must not be zero, because Bullet treats a zero component as an axis that
        // cannot be turned; a mass of 2 gives 0.2 on each axis.
        if (!b->_empty) b->_empty = std::make_unique<btCompoundShape>(false, 0);
        shape = b->_empty.get();
        float k = mass * 0.1f;
        inertia = btVector3(k, k, k);
    }
    if (!b->_body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b->_body = std::make_unique<btRigidBody>(info);
        b->_body->setUserPointer(b->_handle.get());
    } else {
        b->_body->setCollisionShape(shape);
    }
    // Bullet's origin is the centre of mass, not the transform's position; WriteBack subtracts the
    // same offset.
    btTransform xf = ToBt(pos + rot * com, rot);
    b->_body->setWorldTransform(xf);
    b->_body->setInterpolationWorldTransform(xf);
    b->_body->setMassProps(mass, inertia);
    b->_body->setLinearVelocity(ToBt(linVel));
    b->_body->setAngularVelocity(ToBt(angVel));
    b->_seenVersion = t->changeVersion();
    // Without this the next SyncCollider would examine poses that this layout already contains.
    for (size_t i = 0; i < n; ++i)
        ps[i].c->_seenVersion = ps[i].c->transform()->changeVersion();
    _world->addRigidBody(b->_body.get(), btBroadphaseProxy::DefaultFilter,
                         btBroadphaseProxy::AllFilter);
    ApplyBodySettings(b);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* b) {
    btRigidBody* rb = b->_body.get();
    if (!rb) return;
    // Read before the mass is set: setMassProps with zero mass adds the static flag, and writing
    // these saved flags afterwards takes it off again.
    int flags = rb->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b->_isKinematic) {
        rb->setMassProps(0.f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb->setCollisionFlags(flags);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->forceActivationState(DISABLE_DEACTIVATION);
        rb->setCcdMotionThreshold(0.f);
    } else {
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
        rb->setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        if (rb->getCollisionShape()) {
            // Keep the inertia laid out by RebuildBody, rescaled to the current mass.
            btVector3 inv = rb->getInvInertiaDiagLocal();
            // Inertia 4 at mass 2 becomes 4 * (0.5 * 6) = 12 at mass 6. After a kinematic phase
            // the inverse mass is 0, so the shape is asked instead.
            float oldInvMass = rb->getInvMass();
            if (oldInvMass > 0.f && inv.x() > 0.f)
                inertia = btVector3(1.f / inv.x(), 1.f / inv.y(), 1.f / inv.z()) *
                          (oldInvMass * b->_mass);
            else
                rb->getCollisionShape()->calculateLocalInertia(b->_mass, inertia);
        }
        rb->setMassProps(b->_mass, inertia);
        rb->updateInertiaTensor();
        // Bullet's activate cannot change the state while deactivation is disabled, so a body that
        // was kinematic needs this forced call first.
        if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
        rb->activate(true);
        // Sweep fast bodies so they cannot tunnel: a move larger than half the body's smallest
        // half size in one step is swept with a slightly smaller sphere.
        btVector3 lo, hi;
        rb->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        float extent = std::min(half.x(), std::min(half.y(), half.z()));
        if (extent > 0.f && extent < 1e6f) {
            // A smallest half size of 0.5 gives a threshold of 0.25 and a sphere of radius 0.4.
            rb->setCcdMotionThreshold(extent * 0.5f);
            rb->setCcdSweptSphereRadius(extent * 0.8f);
        }
    }
    int rbFlags = rb->getFlags();
    // With the flag set, the world does not replace the body's own gravity when the body is added
    // or world gravity changes.
    if (b->_useGravity)
        rbFlags &= ~BT_DISABLE_WORLD_GRAVITY;
    else
        rbFlags |= BT_DISABLE_WORLD_GRAVITY;
    rb->setFlags(rbFlags);
    rb->setGravity(b->_useGravity && !b->_isKinematic ? ToBt(_gravity) : btVector3(0, 0, 0));
    rb->setDamping(0.f, 0.f);  // drag is applied per step, see Step
    rb->setSleepingThresholds(0.05f, 0.05f);
    auto axis = [&](RigidbodyConstraints f) { return HasFlag(b->_constraints, f) ? 0.f : 1.f; };
    rb->setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                  axis(RigidbodyConstraints::FreezePositionY),
                                  axis(RigidbodyConstraints::FreezePositionZ)));
    rb->setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                   axis(RigidbodyConstraints::FreezeRotationY),
                                   axis(RigidbodyConstraints::FreezeRotationZ)));
}

// Velocity is kept. Both transforms are set so that Bullet does not derive a velocity from the
// jump of a kinematic body.
void PhysicsWorld::TeleportBody(Rigidbody* b, const Vector3& pos, const Quaternion& rot) {
    btRigidBody* rb = b->_body.get();
    if (!rb) return;
    btTransform xf = ToBt(pos + rot * b->_centerOfMass, rot);
    rb->setWorldTransform(xf);
    rb->setInterpolationWorldTransform(xf);
    if (rb->isInWorld()) _world->updateSingleAabb(rb);
    rb->activate();
}

// With centre of mass (0, 1, 0), no rotation and Bullet's origin at (0, 5, 0), the transform goes
// to (0, 4, 0). Versions are stored after the write, so the simulation's own move is not taken for
// one made from outside.
void PhysicsWorld::WriteBack(Rigidbody* b) {
    const btTransform& xf = b->_body->getWorldTransform();
    Quaternion rot = ToQuat(xf.getRotation());
    Vector3 pos = ToVec(xf.getOrigin()) - rot * b->_centerOfMass;
    Transform* t = b->transform();
    t->SetPositionAndRotation(pos, rot);
    b->_seenVersion = t->changeVersion();
    for (Collider* c : b->_colliders)
        c->_seenVersion = c->transform()->changeVersion();
}

}  // namespace engine
