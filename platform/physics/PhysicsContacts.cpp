// The physics world's contacts: the snapshot of touching pairs after each step, its diff
// against the last one, and the enter / stay / exit callbacks it raises.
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

// Turns Bullet's contact manifolds into one list of collider pairs sorted by instance ID, compares
// it with the list of the step before and tells both sides what changed. CollectContacts fills the
// exits and the new snapshot, and DispatchContacts must follow before the next collection clears
// those exits. DropContactsOf ends the pairs of a single collider at other times. Handlers can
// cause removals while a list is being walked, so pairs are only marked, and CompactContacts
// erases them once the outermost walk is over.
bool LessKey(uint64_t a0, uint64_t b0, uint64_t a1, uint64_t b1) {
    return a0 != a1 ? a0 < a1 : b0 < b1;
}

}  // namespace

// The velocity from the start of the step is used because the solver has already changed the
// current one when contacts are read. A collider without a body counts as at rest.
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
        // Solid pairs count as touching across a gap of up to CONTACT_OFFSET, triggers only at
        // distance zero or less.
        float limit = trigger ? 0.f : CONTACT_OFFSET;
        // The lower ID is stored as a, so a pair has the same key whichever way Bullet lists it.
        // With IDs 7 and 3 the sides swap and the normal is negated, which keeps it pointing from
        // b to a.
        bool swap = c0->GetInstanceID() > c1->GetInstanceID();
        Pair p;
        p.trigger = trigger;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > limit) continue;
            // Bullet's normal points from body 1 to body 0.
            Vector3 normal = ToVec(pt.m_normalWorldOnB);
            if (swap) normal = -normal;
            // Summed before the limit below, so points that no longer fit in the array still count
            // towards the impulse.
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
    // Equal keys are neighbours after the sort. For A, A, B the second A is folded into the first
    // and B moves to index 1, leaving w = 2; w never passes r, so no unread pair is overwritten.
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
    // Both lists are sorted, so one pass is enough. Last (1,2), (3,4) against new (1,2), (2,5):
    // (1,2) stays, (2,5) is smaller than (3,4) and enters, and (3,4) is left over and exits.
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
            // A removed pair already had its exit from DropContactsOf if one was due, so touching
            // again counts as a new enter.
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
            // Set before the call: if the handler removes one of the colliders, DropContactsOf
            // sees an announced pair and sends the matching exit. A pair not yet announced ends
            // silently.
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
        // Marked before the callback, so a nested removal of either collider does not send a
        // second exit.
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
        // Checked again before each component, since an earlier handler may have deactivated the
        // object.
        if (!go->activeInHierarchy() || go->IsDestroying()) return;
        // A std::exception is logged here so the remaining receivers still run and the callers
        // reach the line that lowers _dispatchDepth again.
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
    // The body's object is added only when it differs from the collider's own, or its components
    // would be called twice.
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
    // The Collision built below refers to this local array, so its contact points last only as
    // long as this call.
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

}  // namespace engine
