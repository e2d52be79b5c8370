#pragma once
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

// A list of pointers where each item keeps its own slot number (the member Slot, -1 while in no
// list), so adding, removing and the membership test take constant time. Remove fills the slot
// with the last item; Vacate leaves a null hole instead, for lists walked while items leave,
// and Compact closes the holes later, keeping the order.
template <class T, auto Slot>
class SlotList {
    using Index = std::remove_reference_t<decltype(std::declval<T&>().*Slot)>;

public:
    // False when the item is in a list already.
    bool Add(T* item) {
        if (!item || item->*Slot >= 0) return false;
        item->*Slot = static_cast<Index>(_items.size());
        _items.push_back(item);
        return true;
    }
    // False when the item is not in this list.
    bool Remove(T* item) {
        if (!Contains(item)) return false;
        const size_t i = static_cast<size_t>(item->*Slot);
        T* last = _items.back();
        _items[i] = last;
        if (last) last->*Slot = static_cast<Index>(i);
        _items.pop_back();
        item->*Slot = -1;
        return true;
    }
    bool Vacate(T* item) {
        if (!Contains(item)) return false;
        _items[static_cast<size_t>(item->*Slot)] = nullptr;
        item->*Slot = -1;
        _holes = true;
        return true;
    }
    void Compact() {
        if (!_holes) return;
        _holes = false;
        size_t w = 0;
        for (size_t r = 0; r < _items.size(); ++r) {
            if (!_items[r]) continue;
            _items[w] = _items[r];
            _items[w]->*Slot = static_cast<Index>(w);
            ++w;
        }
        _items.resize(w);
    }
    bool Contains(const T* item) const {
        if (!item) return false;
        const auto i = item->*Slot;
        return i >= 0 && static_cast<size_t>(i) < _items.size() &&
               _items[static_cast<size_t>(i)] == item;
    }
    // Every item leaves; the storage stays.
    void Clear() {
        for (T* item : _items)
            if (item) item->*Slot = -1;
        _items.clear();
        _holes = false;
    }

    void reserve(size_t n) { _items.reserve(n); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    bool hasHoles() const { return _holes; }
    T* operator[](size_t i) const { return _items[i]; }
    T* back() const { return _items.back(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    const std::vector<T*>& items() const { return _items; }

private:
    std::vector<T*> _items;
    bool _holes = false;
};

}  // namespace engine
