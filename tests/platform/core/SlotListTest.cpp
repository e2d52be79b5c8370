#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/SlotList.h"

using namespace engine;

namespace {

struct Item {
    int id = 0;
    int32_t slot = -1;
};
using List = SlotList<Item, &Item::slot>;

// Every item in the list sits in the slot it names.
void ExpectSlotsAgree(const List& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]) {
            EXPECT_EQ(list[i]->slot, static_cast<int32_t>(i));
        }
    }
}

}  // namespace

// Random adds and removes, checked against a plain vector doing the same swap-remove.
TEST(SlotListTest, AddsAndRemovesMatchASwapRemoveVector) {
    std::vector<Item> items(64);
    for (size_t i = 0; i < items.size(); ++i)
        items[i].id = static_cast<int>(i);
    List list;
    std::vector<Item*> model;
    std::mt19937 rng(7);
    for (int step = 0; step < 5000; ++step) {
        Item* item = &items[rng() % items.size()];
        auto at = std::find(model.begin(), model.end(), item);
        const bool in = at != model.end();
        if (rng() % 2) {
            EXPECT_EQ(list.Add(item), !in) << "an item is added once";
            if (!in) model.push_back(item);
        } else {
            EXPECT_EQ(list.Remove(item), in) << "only a member is removed";
            if (in) {
                *at = model.back();
                model.pop_back();
            }
        }
        ASSERT_EQ(list.items(), model);
        EXPECT_EQ(item->slot >= 0, list.Contains(item));
    }
    ExpectSlotsAgree(list);
}

// An item of one list is no member of another, and null is never one.
TEST(SlotListTest, ForeignAndNullItemsAreRefused) {
    Item a, b, c;
    List first, second;
    ASSERT_TRUE(first.Add(&a));
    ASSERT_TRUE(second.Add(&b));
    EXPECT_FALSE(second.Add(&a)) << "a is in the first list";
    EXPECT_FALSE(second.Contains(&a)) << "slot 0 of the second list holds b";
    EXPECT_FALSE(second.Remove(&a));
    EXPECT_FALSE(second.Vacate(&a));
    EXPECT_EQ(a.slot, 0);
    EXPECT_EQ(second[0], &b);
    EXPECT_FALSE(first.Add(nullptr));
    EXPECT_FALSE(first.Remove(nullptr));
    EXPECT_FALSE(first.Remove(&c));
    EXPECT_EQ(first.size(), 1u);
}

// Vacated slots stay in place while the list is walked; Compact closes them in order, and
// swap-removes over a hole leave the list sound.
TEST(SlotListTest, VacateLeavesHolesThatCompactClosesInOrder) {
    std::vector<Item> items(6);
    List list;
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].id = static_cast<int>(i);
        list.Add(&items[i]);
    }
    std::vector<int> walked;
    for (size_t i = 0; i < list.size(); ++i) {
        Item* item = list[i];
        if (!item) continue;
        walked.push_back(item->id);
        if (item->id == 1) list.Vacate(&items[3]);  // a later item leaves mid-walk
        if (item->id == 4) list.Vacate(&items[4]);  // the current one leaves
    }
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 2, 4, 5}));
    EXPECT_TRUE(list.hasHoles());
    EXPECT_EQ(items[3].slot, -1);
    EXPECT_TRUE(list.Add(&items[3])) << "a vacated item may come back";
    // 5 holds the last slot but one: removing it pulls the re-added 3 down into its slot.
    EXPECT_TRUE(list.Remove(&items[5]));
    list.Compact();
    EXPECT_FALSE(list.hasHoles());
    std::vector<int> ids;
    for (Item* item : list)
        ids.push_back(item->id);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3}));
    ExpectSlotsAgree(list);
    list.Clear();
    EXPECT_TRUE(list.empty());
    for (const Item& item : items)
        EXPECT_EQ(item.slot, -1) << "cleared items may join another list";
}
