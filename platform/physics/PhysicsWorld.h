#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SlotList.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactPoint.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btOverlapFilterCallback;

namespace engine {

struct Collision;

// What a Bullet object stands for: one collider (static or trigger) or one rigid body.
struct PhysicsHandle {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
};

// The physics world of one engine: the Bullet world, the colliders and bodies in it, the layer
// matrix, and the contact snapshot that turns each step into enter / stay / exit callbacks.
// Callbacks are raised after the step from the snapshot, so a handler may disable or destroy
// anything. The world and its step live in PhysicsWorld.cpp, colliders and bodies in
// PhysicsBodies.cpp, the contact snapshot in PhysicsContacts.cpp, queries in PhysicsQueries.cpp.
class PhysicsWorld : public EngineService {
public:
    static constexpr int MAX_CONTACTS = 4;
    static constexpr float CONTACT_OFFSET = 0.01f;  // a collision counts from this distance
    static constexpr float MAX_QUERY_DISTANCE = 1e4f;
    // Contact manifolds and pair algorithms kept ready (each pool).
    static constexpr int CONTACT_POOL = 256;

    PhysicsWorld();
    ~PhysicsWorld() override;
    static PhysicsWorld& Get() { return Engine::Get().Service<PhysicsWorld>(); }

    // One fixed step: transforms in, simulate, poses out, callbacks.
    void Step(float dt);
    // Picks up transforms moved since the last step.
    void SyncTransforms();

    Vector3 gravity() const { return _gravity; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers = true;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const { return (_layerCollides[a & 31] >> (b & 31)) & 1u; }

    bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, int mask,
                 QueryTriggerInteraction q, RaycastHit* hit);
    int RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, int mask,
                   QueryTriggerInteraction q, std::vector<RaycastHit>& out);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
                    int mask, QueryTriggerInteraction q, RaycastHit* hit);
    // out may be null for a yes / no test, which stops at the first overlap.
    int OverlapSphere(const Vector3& pos, float radius, int mask, QueryTriggerInteraction q,
                      std::vector<Collider*>* out);

    // Whether a query with this mask and trigger choice reports c.
    bool Accepts(const Collider* c, int mask, QueryTriggerInteraction q) const;

    // Called by the components.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void RebuildCollider(Collider* c);  // a shape field or the trigger flag changed
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void RebuildBody(Rigidbody* b);
    void ApplyBodySettings(Rigidbody* b);  // mass, flags, gravity, constraints
    void TeleportBody(Rigidbody* b, const Vector3& pos, const Quaternion& rot);
    // Resolves a Bullet object (and child index inside a body's shape) to its collider.
    static Collider* Resolve(const btCollisionObject* o, int childIndex);

    btDiscreteDynamicsWorld* world() const { return _world.get(); }
    int colliderCount() const { return static_cast<int>(_colliders.size()); }
    int bodyCount() const { return static_cast<int>(_bodies.size()); }
    int contactCount() const { return static_cast<int>(_contacts.size()); }

private:
    struct Pair {
        uint64_t keyA = 0, keyB = 0;  // instance ids, keyA < keyB
        Ref<Collider> a, b;
        bool trigger = false;
        bool announced = false;  // enter was sent
        bool removed = false;    // one side left the world; skip it
        int count = 0;
        ContactPoint points[MAX_CONTACTS];  // seen from a: normals point from b to a
        Vector3 impulse{0.f};               // on a
        Vector3 relativeVelocity{0.f};      // of b relative to a
    };
    enum class Event { Enter, Stay, Exit };

    void AttachCollider(Collider* c);
    void DetachCollider(Collider* c);
    void SyncCollider(Collider* c);
    // Where c's frame (its centre included) sits in b's frame.
    static void LocalPoseInBody(const Rigidbody* b, const Collider* c, Vector3& pos,
                                Quaternion& rot);
    void WriteBack(Rigidbody* b);
    void CollectContacts();
    void DispatchContacts();
    void Raise(Pair& p, Event e);
    void RaiseSide(Collider* self, Collider* other, const Pair& p, bool flip, Event e);
    void DropContactsOf(Collider* c);
    void CompactContacts();
    void RefilterAll();
    Vector3 StepVelocityOf(const Collider* c) const;

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    int _hook = 0;

    Vector3 _gravity{0.f, -9.81f, 0.f};
    std::array<uint32_t, 32> _layerCollides;

    SlotList<Collider, &Collider::_worldIndex> _colliders;
    SlotList<Rigidbody, &Rigidbody::_worldIndex> _bodies;
    std::vector<Pair> _contacts;  // touching now, sorted by key
    std::vector<Pair> _next;      // being built from the last step
    std::vector<Pair> _exits;
    // Scratch lists of AddBody and RemoveBody, kept so enabling a pooled body does not allocate.
    std::vector<Collider*> _below, _owned;
    int _dispatchDepth = 0;
    bool _contactsRemoved = false;
};

}  // namespace engine
