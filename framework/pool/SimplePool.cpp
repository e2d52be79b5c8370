/*
 * Hands out parked objects before cloning new ones, and parks them again on Despawn. The pool is
 * found by the template's instance ID on the way out and by the object's own ID in MemberIDs on
 * the way back, so callers need not say where an object came from. Spawn makes a missing pool
 * itself. State left on an object, such as its tag, is not reset when it is parked.
 */
#include "framework/pool/SimplePool.h"

#include "platform/core/Log.h"

using namespace engine;

std::unordered_map<uint64_t, size_t> SimplePool::_index;
std::vector<std::unique_ptr<SimplePool::Pool>> SimplePool::_pools;

SimplePool::Pool::Pool(GameObject* prefab, int /*initialQty*/) : _prefab(prefab) {}

// Clones the template without looking at the queue. The first two clones of "Ball" are named "Ball
// (1)" and "Ball (2)". The ID must be recorded, or SimplePool::Despawn would find no owner and
// destroy the object.
GameObject* SimplePool::Pool::Create(const Vector3& pos, const Quaternion& rot) {
    GameObject* prefab = _prefab.get();
    if (!prefab) return nullptr;
    GameObject* obj = Instantiate(prefab, pos, rot);
    obj->SetName(prefab->name() + " (" + std::to_string(_nextId++) + ")");
    MemberIDs.insert(obj->GetInstanceID());
    return obj;
}

GameObject* SimplePool::Pool::Spawn(const Vector3& pos, const Quaternion& rot) {
    GameObject* obj = nullptr;
    // Entries whose object is gone are dropped until a live one turns up. Parked objects are
    // served even after the template is gone; only a queue without live objects then gives null.
    while (!_inactive.empty() && !obj) {
        obj = _inactive.front().get();  // none when the engine destroyed it meanwhile
        _inactive.pop_front();
    }
    if (!obj) {
        obj = Create(pos, rot);
        if (!obj) return nullptr;
    }
    // Placed before being switched on, so a reused object is not active at its old spot.
    obj->transform()->SetPosition(pos);
    obj->transform()->SetRotation(rot);
    obj->SetActive(true);
    return obj;
}

void SimplePool::Pool::Despawn(GameObject* obj) {
    if (!obj->activeSelf()) return;  // returned twice: queued once
    obj->SetActive(false);
    _inactive.emplace_back(obj);
}

SimplePool::Pool* SimplePool::Find(GameObject* prefab) {
    auto it = _index.find(prefab->GetInstanceID());
    return it == _index.end() ? nullptr : _pools[it->second].get();
}

SimplePool::Pool* SimplePool::Owner(GameObject* obj) {
    const uint64_t id = obj->GetInstanceID();
    for (auto& p : _pools)
        if (p->MemberIDs.count(id)) return p.get();
    return nullptr;
}

void SimplePool::Init(GameObject* prefab, int qty) {
    if (!prefab || Find(prefab)) return;
    // The size before the push is the slot that the new pool takes.
    _index.emplace(prefab->GetInstanceID(), _pools.size());
    _pools.push_back(std::make_unique<Pool>(prefab, qty > 0 ? qty : 0));
}

GameObject* SimplePool::Spawn(GameObject* prefab, const Vector3& pos, const Quaternion& rot) {
    if (!prefab) {
        Debug::LogWarning("SimplePool: cannot spawn a missing template");
        return nullptr;
    }
    Init(prefab, DEFAULT_POOL_SIZE);
    return Find(prefab)->Spawn(pos, rot);
}

GameObject* SimplePool::Spawn(GameObject* prefab) {
    return Spawn(prefab, Vec3::zero, Quat::identity);
}

GameObject* SimplePool::Spawn(GameObject* prefab, Transform* parent, const Vector3& pos,
                              const Quaternion& rot) {
    GameObject* obj = Spawn(prefab, pos, rot);
    if (obj) obj->transform()->SetParent(parent, true);
    return obj;
}

GameObject* SimplePool::Spawn(GameObject* prefab, const std::string& tag, const Vector3& pos,
                              const Quaternion& rot) {
    GameObject* obj = Spawn(prefab, pos, rot);
    if (obj) obj->SetTag(tag);
    return obj;
}

std::vector<GameObject*> SimplePool::Preload(GameObject* prefab, int qty, Transform* newParent) {
    if (!prefab) {
        Debug::LogWarning("SimplePool: cannot preload a missing template");
        return {};
    }
    Init(prefab, qty);
    std::vector<GameObject*> out;
    if (qty <= 0) return out;
    out.reserve(static_cast<size_t>(qty));
    for (int i = 0; i < qty; ++i) {
        // Objects stay active until all are out; parking each at once would let Spawn hand back
        // the same one. With 2 live objects parked and qty 5, 3 are cloned.
        GameObject* obj = Spawn(prefab, Vec3::zero, Quat::identity);
        if (obj && newParent) obj->transform()->SetParent(newParent, true);
        out.push_back(obj);
    }
    for (GameObject* obj : out)
        if (obj) Despawn(obj);
    return out;
}

void SimplePool::PoolPreLoad(GameObject* prefab, int qty, Transform* newParent) {
    if (!prefab) return;
    Init(prefab, 1);
    Pool* pool = Find(prefab);
    for (int i = 0; i < qty; ++i) {
        GameObject* obj = pool->Create(Vec3::zero, Quat::identity);
        if (!obj) return;
        obj->transform()->SetParent(newParent, true);
        pool->Despawn(obj);
    }
}

void SimplePool::Despawn(GameObject* obj) {
    if (!obj) return;
    if (Pool* p = Owner(obj)) {
        p->Despawn(obj);
        return;
    }
    Debug::Log("Object '" + obj->name() + "' wasn't spawned from a pool. Destroying it instead.");
    Destroy(obj);
}

void SimplePool::Despawn(GameObject* obj, Transform* parent) {
    if (!obj) return;
    if (Pool* p = Owner(obj)) {
        obj->transform()->SetParent(parent, true);
        p->Despawn(obj);
        return;
    }
    Despawn(obj);
}

int SimplePool::GetStackCount(GameObject* prefab) {
    if (!prefab) return 0;
    Pool* p = Find(prefab);
    return p ? p->StackCount() : 0;
}

// An object handed out before the clear no longer has an owner, so a later Despawn destroys it.
void SimplePool::ClearPool() {
    _index.clear();
    _pools.clear();
}
