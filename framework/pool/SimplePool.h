/*
 * Declares static calls over a private Pool kept for each template. Spawning and preloading take a
 * template, while Despawn takes an instance and looks up its pool by ID. Null templates and
 * objects are tolerated, giving null, zero, an empty list or no action.
 */
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"

// Process-wide pools of parked (inactive) instances, one per template object, so that retired
// objects are switched off and reused instead of destroyed and made again.
class SimplePool {
public:
    // Quantity that Spawn hands to Init for a new pool; it creates no objects, as a pool starts
    // empty.
    static constexpr int DEFAULT_POOL_SIZE = 3;

    static void Init(engine::GameObject* prefab, int qty);
    static engine::GameObject* Spawn(engine::GameObject* prefab);
    static engine::GameObject* Spawn(engine::GameObject* prefab, const engine::Vector3& pos,
                                     const engine::Quaternion& rot);
    static engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent,
                                     const engine::Vector3& pos, const engine::Quaternion& rot);
    static engine::GameObject* Spawn(engine::GameObject* prefab, const std::string& tag,
                                     const engine::Vector3& pos, const engine::Quaternion& rot);

    // Overload resolution prefers the GameObject* version on an equal match, so the inner call
    // does not come back to this template. A null template takes the same path, which logs a
    // warning and returns null.
    template <class T>
    static T* Spawn(T* prefab) {
        return ComponentOf<T>(Spawn(prefab ? prefab->gameObject() : nullptr));
    }
    template <class T>
    static T* Spawn(T* prefab, const engine::Vector3& pos, const engine::Quaternion& rot) {
        return ComponentOf<T>(Spawn(prefab ? prefab->gameObject() : nullptr, pos, rot));
    }
    template <class T>
    static T* Spawn(T* prefab, const std::string& tag, const engine::Vector3& pos,
                    const engine::Quaternion& rot) {
        return ComponentOf<T>(Spawn(prefab ? prefab->gameObject() : nullptr, tag, pos, rot));
    }
    template <class T>
    static T* Spawn(T* prefab, engine::Transform* parent, const engine::Vector3& pos,
                    const engine::Quaternion& rot) {
        return ComponentOf<T>(Spawn(prefab ? prefab->gameObject() : nullptr, parent, pos, rot));
    }

    // Reuses parked objects before cloning and returns the objects parked again; an entry is null
    // where none could be made.
    static std::vector<engine::GameObject*> Preload(engine::GameObject* prefab, int qty,
                                                    engine::Transform* newParent = nullptr);
    // Clones qty new objects however many are parked: with 2 parked and qty 5, 7 are parked
    // afterwards, against 5 for Preload.
    static void PoolPreLoad(engine::GameObject* prefab, int qty, engine::Transform* newParent);
    static void Despawn(engine::GameObject* obj);
    static void Despawn(engine::GameObject* obj, engine::Transform* parent);
    static int GetStackCount(engine::GameObject* prefab);
    static void ClearPool();

private:
    class Pool {
    public:
        Pool(engine::GameObject* prefab, int initialQty);
        engine::GameObject* Spawn(const engine::Vector3& pos, const engine::Quaternion& rot);
        engine::GameObject* Create(const engine::Vector3& pos, const engine::Quaternion& rot);
        void Despawn(engine::GameObject* obj);
        int StackCount() const { return static_cast<int>(_inactive.size()); }
        // Holds the IDs of clones both in use and parked, since Owner must recognise either.
        std::unordered_set<uint64_t> MemberIDs;

    private:
        int _nextId = 1;
        // Oldest first: Despawn adds at the back, Spawn takes from the front.
        std::deque<engine::Ref<engine::GameObject>> _inactive;
        engine::Ref<engine::GameObject> _prefab;
    };

    template <class T>
    static T* ComponentOf(engine::GameObject* go) {
        return go ? go->GetComponent<T>() : nullptr;
    }
    static Pool* Find(engine::GameObject* prefab);
    static Pool* Owner(engine::GameObject* obj);

    // Template identity to pool, in the order pools were made (despawn asks them in turn). Each
    // pool has its own allocation: a clone's Awake may make new pools while its own is filling
    // it in.
    static std::unordered_map<uint64_t, size_t> _index;
    // _index holds positions in this vector, so removing a single pool would put the later ones
    // out of step.
    static std::vector<std::unique_ptr<Pool>> _pools;
};
