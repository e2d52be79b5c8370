/*
 * Gives objects rising ids and a slot in a shared table. Destruction empties the slot and queues
 * it for reuse, most recently freed first.
 */
#include "platform/core/Object.h"

namespace engine {

namespace {
uint64_t g_nextId = 1;
}

std::vector<HandleTable::Entry>& HandleTable::entries() {
    static std::vector<Entry> e;
    return e;
}

std::vector<uint32_t>& HandleTable::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

uint32_t HandleTable::Acquire(Object* o, uint64_t id) {
    auto& t = entries();
    auto& f = freeList();
    uint32_t slot;
    if (!f.empty()) {
        slot = f.back();
        f.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.size());
        t.emplace_back();
    }
    t[slot] = {o, id};
    return slot;
}

void HandleTable::Release(uint32_t slot) {
    entries()[slot] = {};
    freeList().push_back(slot);
}

// Acquire stores id_, so id_ must stay declared before slot_.
Object::Object() : id_(g_nextId++), slot_(HandleTable::Acquire(this, id_)) {}

// Runs after derived destructors, so handles still resolve during those.
Object::~Object() {
    HandleTable::Release(slot_);
}

}  // namespace engine
