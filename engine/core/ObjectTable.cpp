/*
 * Hands out ids for live objects from a reusable slot list, so a stale handle can be told from a
 * new object in the same slot. Unregister raises the slot's generation and frees the index, and
 * Find compares generations.
 */
#include <vector>

#include "engine/core/ObjectHandle.h"

namespace engine {

namespace {

struct Slot {
    GameObject* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;  // id = index + 1
    std::vector<std::uint32_t> free;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

std::uint32_t ObjectTable::Register(GameObject* object) {
    Table& t = TheTable();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = object;
    return index + 1;
}

void ObjectTable::Unregister(std::uint32_t id) {
    Table& t = TheTable();
    if (id == 0 || id > t.slots.size()) {
        return;
    }
    Slot& slot = t.slots[id - 1];
    slot.object = nullptr;
    // Example: the first object gets id 1, generation 1. After it is unregistered, the next
    // Register returns id 1 again with generation 2, so Find(1, 1) answers nullptr.
    ++slot.generation;
    t.free.push_back(id - 1);
}

std::uint32_t ObjectTable::Generation(std::uint32_t id) {
    Table& t = TheTable();
    return id == 0 || id > t.slots.size() ? 0 : t.slots[id - 1].generation;
}

GameObject* ObjectTable::Find(std::uint32_t id, std::uint32_t generation) {
    Table& t = TheTable();
    if (id == 0 || id > t.slots.size()) {
        return nullptr;
    }
    const Slot& slot = t.slots[id - 1];
    return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace engine
