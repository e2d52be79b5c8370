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
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

PhysicsHandle* HandleOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsHandle*>(o->getUserPointer()) : nullptr;
}

// The layer a Bullet object filters by: its collider's object, or the body's object.
int LayerOf(const PhysicsHandle* h) {
    if (h->collider) return h->collider->gameObject()->layer();
    return h->body->gameObject()->layer();
}

Rigidbody* BodyOf(const PhysicsHandle* h) {
    return h->body ? h->body : h->collider->attachedRigidbody();
}

bool IsTriggerHandle(const PhysicsHandle* h) {
    return h->collider && h->collider->isTrigger();
}

// Pairs worth a narrow phase: at least one side moves by physics (or is a trigger on a body),
// the layers collide, and no body meets its own trigger.
struct LayerFilter : btOverlapFilterCallback {
    PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* h0 = HandleOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* h1 = HandleOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!h0 || !h1) return true;  // query objects
        Rigidbody* b0 = BodyOf(h0);
        Rigidbody* b1 = BodyOf(h1);
        if (!b0 && !b1) return false;
        if (b0 == b1) return false;
        if (!world->LayersCollide(LayerOf(h0), LayerOf(h1))) return false;
        bool t0 = IsTriggerHandle(h0), t1 = IsTriggerHandle(h1);
        if (t0 || t1) return true;
        bool d0 = b0 && !b0->isKinematic(), d1 = b1 && !b1->isKinematic();
        return d0 || d1;
    }
};

const PhysicMaterial& MaterialOf(const btCollisionObjectWrapper* w) {
    auto* c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer());
    if (!c) c = PhysicsWorld::Resolve(w->getCollisionObject(), -1);
    if (c && c->material()) return *c->material();
    return PhysicMaterial::Default();
}

// Mixes the two materials of a new contact point (Bullet would multiply them).
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
    const PhysicMaterial& m0 = MaterialOf(w0);
    const PhysicMaterial& m1 = MaterialOf(w1);
    cp.m_combinedFriction = PhysicMaterial::Combine(m0.dynamicFriction, m0.frictionCombine,
                                                    m1.dynamicFriction, m1.frictionCombine);
    cp.m_combinedRestitution =
        PhysicMaterial::Combine(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
    return true;
}

bool LessKey(uint64_t a0, uint64_t b0, uint64_t a1, uint64_t b1) {
    return a0 != a1 ? a0 < a1 : b0 < b1;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                       _solver.get(), _config.get());
    auto filter = std::make_unique<LayerFilter>();
    filter->world = this;
    _world->getPairCache()->setOverlapFilterCallback(filter.get());
    _filter = std::move(filter);
    _world->setForceUpdateAllAabbs(false);  // static objects move only through SyncCollider
    _world->setGravity(ToBt(_gravity));
    gContactAddedCallback = &OnContactAdded;
    _layerCollides.fill(0xffffffffu);
    _contacts.reserve(64);
    _next.reserve(64);
    _exits.reserve(16);
    _colliders.reserve(256);
    _bodies.reserve(64);
    _hook =
        Engine::Get().AddHook(Phase::PhysicsStep, [this] { Step(Engine::Get().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    if (Engine::Exists()) Engine::Get().RemoveHook(_hook);
    // Components outlive nothing here (the engine destroys objects first), but be safe.
    for (Collider* c : _colliders)
        DetachCollider(c), c->_worldIndex = -1;
    for (Rigidbody* b : _bodies) {
        if (b->_body && b->_body->isInWorld()) _world->removeRigidBody(b->_body.get());
        b->_worldIndex = -1;
    }
    _world.reset();
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    if (!IsFinite(g)) {
        Debug::LogError("Physics: gravity must be finite; kept as it was");
        return;
    }
    _gravity = g;
    _world->setGravity(ToBt(g));
    for (Rigidbody* b : _bodies)
        if (b->_body && b->_useGravity && !b->_isKinematic) {
            b->_body->setGravity(ToBt(g));
            b->_body->activate();
        }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Debug::LogError("Physics.IgnoreLayerCollision: layers must be 0 to 31, got " +
                        std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    if (ignore) {
        _layerCollides[a] &= ~(1u << b);
        _layerCollides[b] &= ~(1u << a);
    } else {
        _layerCollides[a] |= 1u << b;
        _layerCollides[b] |= 1u << a;
    }
    RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return !LayersCollide(a, b);
}

void PhysicsWorld::RefilterAll() {
    // Pairs are filtered when they form; drop them all so they form again under the new matrix.
    btOverlappingPairCache* cache = _world->getPairCache();
    btCollisionObjectArray& objs = _world->getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i)
        if (objs[i]->getBroadphaseHandle())
            cache->cleanProxyFromPairs(objs[i]->getBroadphaseHandle(), _dispatcher.get());
    for (int i = 0; i < objs.size(); ++i) {
        // Re-adding the proxy makes the broad phase look for its overlaps again.
        btCollisionObject* o = objs[i];
        btBroadphaseProxy* p = o->getBroadphaseHandle();
        if (!p) continue;
        int group = p->m_collisionFilterGroup, mask = p->m_collisionFilterMask;
        if (btRigidBody* rb = btRigidBody::upcast(o)) {
            _world->removeRigidBody(rb);
            _world->addRigidBody(rb, group, mask);
        } else {
            int state = o->getActivationState();
            _world->removeCollisionObject(o);
            _world->addCollisionObject(o, group, mask);
            o->forceActivationState(state);
        }
    }
    for (Rigidbody* b : _bodies)
        ApplyBodySettings(b);
}

// ---- Colliders

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->_worldIndex >= 0) return;
    c->_worldIndex = static_cast<int>(_colliders.size());
    _colliders.push_back(c);
    AttachCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->_worldIndex < 0) return;
    DropContactsOf(c);
    DetachCollider(c);
    int i = c->_worldIndex;
    _colliders[static_cast<size_t>(i)] = _colliders.back();
    _colliders[static_cast<size_t>(i)]->_worldIndex = i;
    _colliders.pop_back();
    c->_worldIndex = -1;
}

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
    obj->setWorldTransform(ToBt(pos + rot * (c->_center * scale), rot));
    const PhysicMaterial& m = c->material() ? *c->material() : PhysicMaterial::Default();
    obj->setFriction(m.dynamicFriction);
    obj->setRestitution(m.bounciness);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c->_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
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
        float turned =
            std::min(glm::length(glm::vec4(r.x - was.x, r.y - was.y, r.z - was.z, r.w - was.w)),
                     glm::length(glm::vec4(r.x + was.x, r.y + was.y, r.z + was.z, r.w + was.w)));
        if (glm::length(p - c->_poseInBody) < 1e-4f && turned < 1e-5f) return;
        if (b->_isKinematic && b->_compound && c->_bodyIndex >= 0) {
            // Mass and inertia play no part in a kinematic body: move the child in place.
            auto* compound = static_cast<btCompoundShape*>(b->_compound.get());
            compound->updateChildTransform(c->_bodyIndex, ToBt(p - b->_centerOfMass, r), true);
            c->_poseInBody = p;
            c->_rotationInBody = r;
            if (b->_body->isInWorld()) _world->updateSingleAabb(b->_body.get());
            return;
        }
        RebuildBody(b);
    }
}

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

Collider* PhysicsWorld::Resolve(const btCollisionObject* o, int childIndex) {
    PhysicsHandle* h = HandleOf(o);
    if (!h) return nullptr;
    if (h->collider) return h->collider;
    const auto& cs = h->body->_colliders;
    if (cs.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(cs.size())) return cs.front();
    return cs[static_cast<size_t>(childIndex)];
}

// ---- Bodies

void PhysicsWorld::AddBody(Rigidbody* b) {
    if (b->_worldIndex >= 0) return;
    b->_worldIndex = static_cast<int>(_bodies.size());
    _bodies.push_back(b);
    if (!b->_handle) b->_handle = std::make_unique<PhysicsHandle>();
    b->_handle->body = b;
    // Colliders below that belong to this body now leave their old home.
    std::vector<Collider*> below;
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
    if (b->_worldIndex < 0) return;
    int i = b->_worldIndex;
    _bodies[static_cast<size_t>(i)] = _bodies.back();
    _bodies[static_cast<size_t>(i)]->_worldIndex = i;
    _bodies.pop_back();
    b->_worldIndex = -1;
    // Its colliders (and triggers carried by it) become static, or join a body further up.
    std::vector<Collider*> owned = b->_colliders;
    for (Collider* c : _colliders)
        if (c->_body.get() == b && c->_object) owned.push_back(c);
    for (Collider* c : owned)
        DetachCollider(c);
    if (b->_body && b->_body->isInWorld()) _world->removeRigidBody(b->_body.get());
    b->_colliders.clear();
    for (Collider* c : owned)
        AttachCollider(c);
}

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
        ps[i] = {c, inv * (world - pos), inv * cr, std::max(c->Volume(scale), 1e-9f)};
        c->_bodyIndex = static_cast<int>(i);
        c->_poseInBody = ps[i].p;
        c->_rotationInBody = ps[i].r;
        totalVolume += ps[i].volume;
        weighted += ps[i].p * ps[i].volume;
    }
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
            float mi = mass * ps[i].volume / totalVolume;
            btVector3 li;
            ps[i].c->_shape->calculateLocalInertia(mi, li);
            // Rotated child inertia, diagonal part only, then moved to the centre of mass.
            btMatrix3x3 rm(ToBt(ps[i].r));
            btMatrix3x3 local = rm.scaled(li) * rm.transpose();
            sum += btVector3(local[0][0] + mi * (d.y * d.y + d.z * d.z),
                             local[1][1] + mi * (d.x * d.x + d.z * d.z),
                             local[2][2] + mi * (d.x * d.x + d.y * d.y));
        }
        inertia = sum;
        shape = compound.get();
        b->_compound = std::move(compound);
    } else {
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
    btTransform xf = ToBt(pos + rot * com, rot);
    b->_body->setWorldTransform(xf);
    b->_body->setInterpolationWorldTransform(xf);
    b->_body->setMassProps(mass, inertia);
    b->_body->setLinearVelocity(ToBt(linVel));
    b->_body->setAngularVelocity(ToBt(angVel));
    b->_seenVersion = t->changeVersion();
    for (size_t i = 0; i < n; ++i)
        ps[i].c->_seenVersion = ps[i].c->transform()->changeVersion();
    _world->addRigidBody(b->_body.get(), btBroadphaseProxy::DefaultFilter,
                         btBroadphaseProxy::AllFilter);
    ApplyBodySettings(b);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* b) {
    btRigidBody* rb = b->_body.get();
    if (!rb) return;
    bool inWorld = rb->isInWorld();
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
            float oldInvMass = rb->getInvMass();
            if (oldInvMass > 0.f && inv.x() > 0.f)
                inertia = btVector3(1.f / inv.x(), 1.f / inv.y(), 1.f / inv.z()) *
                          (oldInvMass * b->_mass);
            else
                rb->getCollisionShape()->calculateLocalInertia(b->_mass, inertia);
        }
        rb->setMassProps(b->_mass, inertia);
        rb->updateInertiaTensor();
        if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
        rb->activate(true);
        // Sweep fast bodies so they cannot tunnel: a move larger than half the body's smallest
        // half size in one step is swept with a slightly smaller sphere.
        btVector3 lo, hi;
        rb->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        float extent = std::min(half.x(), std::min(half.y(), half.z()));
        if (extent > 0.f && extent < 1e6f) {
            rb->setCcdMotionThreshold(extent * 0.5f);
            rb->setCcdSweptSphereRadius(extent * 0.8f);
        }
    }
    int rbFlags = rb->getFlags();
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
    (void)inWorld;
}

void PhysicsWorld::TeleportBody(Rigidbody* b, const Vector3& pos, const Quaternion& rot) {
    btRigidBody* rb = b->_body.get();
    if (!rb) return;
    btTransform xf = ToBt(pos + rot * b->_centerOfMass, rot);
    rb->setWorldTransform(xf);
    rb->setInterpolationWorldTransform(xf);
    if (rb->isInWorld()) _world->updateSingleAabb(rb);
    rb->activate();
}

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

// ---- The step

void PhysicsWorld::SyncTransforms() {
    for (size_t i = 0; i < _bodies.size(); ++i) {
        Rigidbody* b = _bodies[i];
        Transform* t = b->transform();
        if (t->changeVersion() == b->_seenVersion) continue;
        b->_seenVersion = t->changeVersion();
        TeleportBody(b, t->position(), t->rotation());
    }
    for (size_t i = 0; i < _colliders.size(); ++i)
        SyncCollider(_colliders[i]);
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.f) return;
    _lastDt = dt;
    SyncTransforms();
    for (Rigidbody* b : _bodies) {
        btRigidBody* rb = b->_body.get();
        if (b->_isKinematic) {
            if (b->_hasMoveTarget) {
                // Only the pose moves: the world reads the velocity of the motion from the
                // previous pose when it saves kinematic states.
                rb->setWorldTransform(
                    ToBt(b->_movePosition + b->_moveRotation * b->_centerOfMass, b->_moveRotation));
            }
            continue;
        }
        if (b->_hasMoveTarget) {
            TeleportBody(b, b->_movePosition, b->_moveRotation);
            b->_hasMoveTarget = false;
            WriteBack(b);
        }
        if (!rb->isActive()) continue;
        btVector3 v = rb->getLinearVelocity();
        b->_stepStartVelocity = ToVec(v);
        if (b->_drag > 0.f) rb->setLinearVelocity(v * (1.f / (1.f + b->_drag * dt)));
        if (b->_angularDrag > 0.f)
            rb->setAngularVelocity(rb->getAngularVelocity() * (1.f / (1.f + b->_angularDrag * dt)));
    }
    _world->stepSimulation(dt, 0, dt);
    for (Rigidbody* b : _bodies) {
        btRigidBody* rb = b->_body.get();
        if (b->_isKinematic) {
            b->_stepStartVelocity = ToVec(rb->getLinearVelocity());
            if (b->_hasMoveTarget) {
                b->_hasMoveTarget = false;
                WriteBack(b);
            }
            continue;
        }
        if (!rb->isActive()) {
            b->_stepStartVelocity = Vector3(0.f);
            continue;
        }
        btVector3 w = rb->getAngularVelocity();
        float wl = w.length();
        if (wl > b->_maxAngularVelocity && wl > 0.f)
            rb->setAngularVelocity(w * (b->_maxAngularVelocity / wl));
        WriteBack(b);
    }
    CollectContacts();
    DispatchContacts();
}

// ---- Contacts

Vector3 PhysicsWorld::StepVelocityOf(const Collider* c) const {
    Rigidbody* b = c->attachedRigidbody();
    return b ? b->_stepStartVelocity : Vector3(0.f);
}

void PhysicsWorld::CollectContacts() {
    _next.clear();
    int n = _dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!HandleOf(o0) || !HandleOf(o1)) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* c0 = Resolve(o0, first.m_index0);
        Collider* c1 = Resolve(o1, first.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        bool trigger = c0->_isTrigger || c1->_isTrigger;
        float limit = trigger ? 0.f : CONTACT_OFFSET;
        bool swap = c0->GetInstanceID() > c1->GetInstanceID();
        Pair p;
        p.trigger = trigger;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > limit) continue;
            // Bullet's normal points from body 1 to body 0.
            Vector3 normal = ToVec(pt.m_normalWorldOnB);
            if (swap) normal = -normal;
            p.impulse += normal * pt.getAppliedImpulse();
            if (p.count < MAX_CONTACTS) {
                ContactPoint& cp = p.points[p.count++];
                cp.point =
                    (ToVec(pt.getPositionWorldOnA()) + ToVec(pt.getPositionWorldOnB())) * 0.5f;
                cp.normal = normal;
                cp.separation = pt.getDistance();
            }
        }
        if (p.count == 0) continue;
        Collider* a = swap ? c1 : c0;
        Collider* b = swap ? c0 : c1;
        p.keyA = a->GetInstanceID();
        p.keyB = b->GetInstanceID();
        p.a = a;
        p.b = b;
        p.relativeVelocity = StepVelocityOf(b) - StepVelocityOf(a);
        _next.push_back(p);
    }
    std::sort(_next.begin(), _next.end(),
              [](const Pair& x, const Pair& y) { return LessKey(x.keyA, x.keyB, y.keyA, y.keyB); });
    // One pair per two colliders: merge the manifolds that map to the same two.
    size_t w = 0;
    for (size_t r = 0; r < _next.size(); ++r) {
        if (w > 0 && _next[w - 1].keyA == _next[r].keyA && _next[w - 1].keyB == _next[r].keyB) {
            Pair& dst = _next[w - 1];
            const Pair& src = _next[r];
            dst.impulse += src.impulse;
            for (int k = 0; k < src.count && dst.count < MAX_CONTACTS; ++k)
                dst.points[dst.count++] = src.points[k];
            continue;
        }
        if (w != r) _next[w] = _next[r];
        ++w;
    }
    _next.resize(w);

    // Against the last snapshot: gone pairs exit, kept pairs stay, new pairs enter.
    _exits.clear();
    size_t i = 0, j = 0;
    while (i < _contacts.size() || j < _next.size()) {
        if (j == _next.size() ||
            (i < _contacts.size() &&
             LessKey(_contacts[i].keyA, _contacts[i].keyB, _next[j].keyA, _next[j].keyB))) {
            if (!_contacts[i].removed) _exits.push_back(_contacts[i]);
            ++i;
        } else if (i == _contacts.size() ||
                   LessKey(_next[j].keyA, _next[j].keyB, _contacts[i].keyA, _contacts[i].keyB)) {
            _next[j].announced = false;
            ++j;
        } else {
            _next[j].announced = !_contacts[i].removed;
            // A trigger that turned into a solid collider (or back) starts over.
            if (_contacts[i].trigger != _next[j].trigger && !_contacts[i].removed) {
                _exits.push_back(_contacts[i]);
                _next[j].announced = false;
            }
            ++i;
            ++j;
        }
    }
    std::swap(_contacts, _next);
}

void PhysicsWorld::DispatchContacts() {
    ++_dispatchDepth;
    for (size_t i = 0; i < _exits.size(); ++i)
        Raise(_exits[i], Event::Exit);
    // Handlers may only mark pairs removed while this runs, so indices stay valid.
    for (size_t i = 0; i < _contacts.size(); ++i) {
        Pair& p = _contacts[i];
        if (p.removed) continue;
        if (!p.announced) {
            p.announced = true;
            Raise(p, Event::Enter);
        } else {
            Raise(p, Event::Stay);
        }
    }
    --_dispatchDepth;
    if (_dispatchDepth == 0 && _contactsRemoved) CompactContacts();
}

void PhysicsWorld::CompactContacts() {
    std::erase_if(_contacts, [](const Pair& p) { return p.removed; });
    _contactsRemoved = false;
}

void PhysicsWorld::DropContactsOf(Collider* c) {
    ++_dispatchDepth;
    for (size_t i = 0; i < _contacts.size(); ++i) {
        Pair& p = _contacts[i];
        if (p.removed || (p.keyA != c->GetInstanceID() && p.keyB != c->GetInstanceID())) continue;
        p.removed = true;
        _contactsRemoved = true;
        if (p.announced) Raise(p, Event::Exit);
    }
    --_dispatchDepth;
    if (_dispatchDepth == 0 && _contactsRemoved) CompactContacts();
}

void PhysicsWorld::Raise(Pair& p, Event e) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) return;
    RaiseSide(a, b, p, false, e);
    // The first handler may have destroyed the other side outright.
    a = p.a.get();
    b = p.b.get();
    if (a && b) RaiseSide(b, a, p, true, e);
}

namespace {

template <class Fn>
void ForReceivers(GameObject* go, Fn&& fn) {
    Ref<GameObject> alive(go);
    const auto& comps = go->components();
    for (size_t i = 0; i < comps.size() && alive; ++i) {
        Component* c = comps[i].get();
        if (!c->IsBehaviour() || !c->enabled() || c->IsDestroying()) continue;
        if (!go->activeInHierarchy() || go->IsDestroying()) return;
        try {
            fn(c);
        } catch (const std::exception& ex) {
            Debug::LogError("physics callback of '" + go->name() + "' threw: " + ex.what());
        }
    }
}

}  // namespace

void PhysicsWorld::RaiseSide(Collider* self, Collider* other, const Pair& p, bool flip, Event e) {
    GameObject* objects[2] = {self->gameObject(), nullptr};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != objects[0])
        objects[1] = rb->gameObject();
    Ref<Collider> otherRef(other);
    if (p.trigger) {
        for (GameObject* go : objects) {
            if (!go || !otherRef) continue;
            ForReceivers(go, [&](Component* c) {
                Collider* o = otherRef.get();
                if (!o) return;
                if (e == Event::Enter)
                    c->OnTriggerEnter(o);
                else if (e == Event::Stay)
                    c->OnTriggerStay(o);
                else
                    c->OnTriggerExit(o);
            });
        }
        return;
    }
    ContactPoint points[MAX_CONTACTS];
    for (int i = 0; i < p.count; ++i) {
        points[i] = p.points[i];
        if (flip) points[i].normal = -points[i].normal;
        points[i].thisCollider = self;
        points[i].otherCollider = other;
    }
    Collision col;
    col._collider = other;
    col._rigidbody = other->attachedRigidbody();
    col._contacts = points;
    col._contactCount = p.count;
    col._relativeVelocity = flip ? -p.relativeVelocity : p.relativeVelocity;
    col._impulse = flip ? -p.impulse : p.impulse;
    for (GameObject* go : objects) {
        if (!go || !otherRef) continue;
        ForReceivers(go, [&](Component* c) {
            if (!otherRef) return;
            if (e == Event::Enter)
                c->OnCollisionEnter(col);
            else if (e == Event::Stay)
                c->OnCollisionStay(col);
            else
                c->OnCollisionExit(col);
        });
    }
}

// ---- Queries

bool PhysicsWorld::Accepts(const Collider* c, int mask, QueryTriggerInteraction q) const {
    if (!c) return false;
    if (!((static_cast<uint32_t>(mask) >> c->gameObject()->layer()) & 1u)) return false;
    if (c->_isTrigger) {
        bool hit = q == QueryTriggerInteraction::Collide ||
                   (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
        if (!hit) return false;
    }
    return true;
}

namespace {

// Which colliders a query reports; kept small so the callbacks need no allocation.
struct QueryFilter {
    const PhysicsWorld* world = nullptr;
    int mask = 0;
    QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal;
    bool operator()(const Collider* c) const { return world->Accepts(c, mask, q); }
};

struct RayQuery : btCollisionWorld::RayResultCallback {
    std::vector<RaycastHit>* all = nullptr;
    RaycastHit best;
    btVector3 from, to;
    QueryFilter accept;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::Resolve(r.m_collisionObject, child);
        if (!accept(c)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        RaycastHit h;
        h.collider = c;
        h.normal = Normalized(ToVec(n));
        h.point = ToVec(from.lerp(to, r.m_hitFraction));
        h.distance = (to - from).length() * r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        if (all) {
            // One hit per collider, the nearest.
            for (RaycastHit& e : *all)
                if (e.collider == c) {
                    if (h.distance < e.distance) e = h;
                    return m_closestHitFraction;
                }
            all->push_back(h);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        best = h;
        return r.m_hitFraction;
    }
};

struct SweepQuery : btCollisionWorld::ConvexResultCallback {
    QueryFilter accept;
    RaycastHit best;
    float length = 0.f;
    const btCollisionObject* self = nullptr;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::Resolve(r.m_hitCollisionObject, child);
        if (!accept(c)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        best.collider = c;
        best.normal = Normalized(ToVec(n));
        best.point = ToVec(r.m_hitPointLocal);
        best.distance = length * r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    QueryFilter accept;
    std::vector<Collider*>* out = nullptr;
    int found = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!out && found > 0) return false;  // a yes / no test is answered
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        PhysicsHandle* h = HandleOf(o);
        if (!h) return false;
        return !h->collider || accept(h->collider);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > 0.f) return 0;
        bool firstIsSelf = w0->getCollisionObject() == self;
        const btCollisionObjectWrapper* w = firstIsSelf ? w1 : w0;
        auto* c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer());
        if (!c) c = PhysicsWorld::Resolve(w->getCollisionObject(), firstIsSelf ? i1 : i0);
        if (!accept(c)) return 0;
        if (out) {
            if (std::find(out->begin(), out->end(), c) != out->end()) return 0;
            out->push_back(c);
        }
        ++found;
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, int mask,
                           QueryTriggerInteraction q, RaycastHit* hit) {
    Vector3 d = Normalized(dir);
    if (d == Vector3(0.f) || !IsFinite(origin) || !(maxDistance > 0.f)) return false;
    float len = std::min(maxDistance, MAX_QUERY_DISTANCE);
    RayQuery cb;
    cb.accept = {this, mask, q};
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + d * len);
    _world->rayTest(cb.from, cb.to, cb);
    if (!cb.best.collider) return false;
    if (hit) *hit = cb.best;
    return true;
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, int mask,
                             QueryTriggerInteraction q, std::vector<RaycastHit>& out) {
    out.clear();
    Vector3 d = Normalized(dir);
    if (d == Vector3(0.f) || !IsFinite(origin) || !(maxDistance > 0.f)) return 0;
    float len = std::min(maxDistance, MAX_QUERY_DISTANCE);
    RayQuery cb;
    cb.all = &out;
    cb.accept = {this, mask, q};
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + d * len);
    _world->rayTest(cb.from, cb.to, cb);
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(out.size());
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& dir,
                              float maxDistance, int mask, QueryTriggerInteraction q,
                              RaycastHit* hit) {
    Vector3 d = Normalized(dir);
    if (d == Vector3(0.f) || !IsFinite(origin) || !(maxDistance > 0.f)) return false;
    if (!(radius > 0.f)) return Raycast(origin, dir, maxDistance, mask, q, hit);
    float len = std::min(maxDistance, MAX_QUERY_DISTANCE);
    btSphereShape sphere(radius);
    SweepQuery cb;
    cb.length = len;
    cb.accept = {this, mask, q};
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + d * len));
    _world->convexSweepTest(&sphere, from, to, cb, 0.f);
    if (!cb.best.collider) return false;
    if (hit) *hit = cb.best;
    return true;
}

int PhysicsWorld::OverlapSphere(const Vector3& pos, float radius, int mask,
                                QueryTriggerInteraction q, std::vector<Collider*>* out) {
    if (out) out->clear();
    if (!IsFinite(pos) || !(radius >= 0.f)) return 0;
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
    OverlapQuery cb;
    cb.self = &probe;
    cb.out = out;
    cb.accept = {this, mask, q};
    _world->contactTest(&probe, cb);
    return cb.found > 0 && out ? static_cast<int>(out->size()) : cb.found;
}

}  // namespace engine
