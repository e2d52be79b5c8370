// The physics world's queries: raycasts, sphere casts and overlaps.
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

// Answers spatial questions by running a Bullet test with a callback object that turns each
// reported object into a collider, filters it through Accepts and records the result. Accepts
// checks the layer mask and then the trigger rule, where UseGlobal defers to the world's
// queriesHitTriggers. The public methods first reject unusable input, clamp the cast length and
// set up the callback, and afterwards copy out what it gathered.
bool PhysicsWorld::Accepts(const Collider* c, int mask, QueryTriggerInteraction q) const {
    if (!c) return false;
    // Mask 5 is binary 101: shifted by layer 2 it leaves 1 and is accepted, shifted by layer 1 it
    // leaves 2, whose low bit is 0.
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

// Works in two modes. Without a list it lowers the closest fraction at each accepted hit, so
// Bullet drops anything farther. With a list the fraction stays as it was, and hits at all
// distances keep coming in.
struct RayQuery : btCollisionWorld::RayResultCallback {
    std::vector<RaycastHit>* all = nullptr;
    RaycastHit best;
    btVector3 from, to;
    QueryFilter accept;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::Resolve(r.m_collisionObject, child);
        // Returning the fraction unchanged lets the ray go on, so a filtered collider does not
        // hide the ones behind it.
        if (!accept(c)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        RaycastHit h;
        h.collider = c;
        h.normal = Normalized(ToVec(n));
        // For a ray from x = 0 to x = 10, a fraction of 0.25 gives the point x = 2.5 and the
        // distance 2.5.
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
        // Bullet fills this field in world space for sweeps, despite its name. The distance below
        // is how far the sphere's centre travelled, not how far away this point is.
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
    // Objects with a collider of their own can be filtered before the costly shape test. A body
    // may mix accepted and refused colliders, so it passes here and is judged per contact.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!out && found > 0) return false;  // a yes / no test is answered
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        PhysicsHandle* h = HandleOf(o);
        if (!h) return false;
        return !h->collider || accept(h->collider);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet also reports points across a small gap; those are not overlaps.
        if (cp.getDistance() > 0.f) return 0;
        bool firstIsSelf = w0->getCollisionObject() == self;
        const btCollisionObjectWrapper* w = firstIsSelf ? w1 : w0;
        // The probe can be on either side. The other shape normally carries its collider, set in
        // AttachCollider; a shape without one is resolved through its object and child index.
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
    // Written as a negated comparison so that a NaN distance is refused too.
    if (d == Vector3(0.f) || !IsFinite(origin) || !(maxDistance > 0.f)) return false;
    // An unlimited distance has to become finite: infinity times a zero component of the direction
    // is NaN and would spoil the end point.
    float len = std::min(maxDistance, MAX_QUERY_DISTANCE);
    RayQuery cb;
    cb.accept = {this, mask, q};
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + d * len);
    _world->rayTest(cb.from, cb.to, cb);
    // On a miss the caller's hit is left untouched.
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
    // Bullet does not report objects in order of distance.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(out.size());
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& dir,
                              float maxDistance, int mask, QueryTriggerInteraction q,
                              RaycastHit* hit) {
    Vector3 d = Normalized(dir);
    if (d == Vector3(0.f) || !IsFinite(origin) || !(maxDistance > 0.f)) return false;
    // A zero, negative or NaN radius is treated as a plain ray.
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
    // A radius of 0 is allowed and acts as a point test with a tiny sphere.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
    OverlapQuery cb;
    cb.self = &probe;
    cb.out = out;
    cb.accept = {this, mask, q};
    _world->contactTest(&probe, cb);
    // With a list the result is the number of distinct colliders. Without one, found may count
    // several contact points of one collider, so it only tells zero from more than zero.
    return cb.found > 0 && out ? static_cast<int>(out->size()) : cb.found;
}

}  // namespace engine
