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

namespace {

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

// Bullet frees its list of sweep contacts at every step and grows it again at the next fast
// body; this world empties the list in place instead.
struct SweptContactWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void createPredictiveContacts(btScalar timeStep) override {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
        m_predictiveManifolds.resize(0);
        if (m_nonStaticRigidBodies.size() > 0)
            createPredictiveContactsInternal(&m_nonStaticRigidBodies[0],
                                             m_nonStaticRigidBodies.size(), timeStep);
    }
};

}  // namespace

PhysicsWorld::PhysicsWorld() {
    // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms (4.4 MiB up
    // front); the busiest scenes touch about ten at once. Past a pool Bullet takes the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = CONTACT_POOL;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = CONTACT_POOL;
    _config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<SweptContactWorld>(_dispatcher.get(), _broadphase.get(),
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
    _below.reserve(16);
    _owned.reserve(16);
    _colliders.reserve(256);
    _bodies.reserve(64);
    _hook =
        Engine::Get().AddHook(Phase::PhysicsStep, [this] { Step(Engine::Get().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    if (Engine::Exists()) Engine::Get().RemoveHook(_hook);
    // Components outlive nothing here (the engine destroys objects first), but be safe.
    for (Collider* c : _colliders)
        DetachCollider(c);
    _colliders.Clear();
    for (Rigidbody* b : _bodies)
        if (b->_body && b->_body->isInWorld()) _world->removeRigidBody(b->_body.get());
    _bodies.Clear();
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

// The step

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

}  // namespace engine
