#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Base of everything with an identity: scene objects, components and assets. Instance ids are
// 64-bit and never reused in a process.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return id_; }
    const std::string& name() const { return name_; }
    virtual void SetName(std::string n) { name_ = std::move(n); }

    // Slot in the handle table; Ref<T> checks it so a handle to a destroyed object reads as none.
    uint32_t HandleSlot() const { return slot_; }

protected:
    std::string name_;

private:
    uint64_t id_;
    uint32_t slot_;
};

// Table of live objects indexed by slot. A slot is reused only with a new instance id, so a
// stale handle never reaches a new object.
class HandleTable {
public:
    struct Entry {
        Object* object = nullptr;
        uint64_t id = 0;
    };
    static uint32_t Acquire(Object* o, uint64_t id);
    static void Release(uint32_t slot);
    static Object* Resolve(uint32_t slot, uint64_t id) {
        auto& t = entries();
        if (slot >= t.size()) return nullptr;
        const Entry& e = t[slot];
        return e.id == id ? e.object : nullptr;
    }

private:
    static std::vector<Entry>& entries();
    static std::vector<uint32_t>& freeList();
};

// Weak handle: reads as none once the target is destroyed. Cheap to copy, no allocation.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose, handles are made from raw pointers all the time
        if (p) {
            slot_ = static_cast<const Object*>(p)->HandleSlot();
            id_ = static_cast<const Object*>(p)->GetInstanceID();
            ptr_ = p;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const {
        if (!ptr_) return nullptr;
        return HandleTable::Resolve(slot_, id_) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return get() == p; }
    // True when the handle once pointed at something that is gone (for "missing reference" logs).
    bool WasSet() const { return ptr_ != nullptr; }
    uint64_t id() const { return id_; }
    void Reset() { *this = Ref(); }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    T* ptr_ = nullptr;
    uint64_t id_ = 0;
    uint32_t slot_ = 0;
};

template <class T>
bool IsAlive(const Ref<T>& r) {
    return static_cast<bool>(r);
}

}  // namespace engine
