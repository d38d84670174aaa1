// The handle table: one slot per live object, with a generation that changes when the slot is reused, so a
// stale handle can never reach a newer object.
#include "engine/core/object.hpp"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: it is the "none" id
    std::vector<std::uint32_t> free;

    ObjectId add(Object* object) {
        std::uint32_t slot;
        if (!free.empty()) {
            slot = free.back();
            free.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[slot].object = object;
        return {slot, slots[slot].generation};
    }

    void remove(ObjectId id) {
        assert(id.slot > 0 && id.slot < slots.size() && slots[id.slot].object &&
               slots[id.slot].generation == id.generation && "only a live object leaves the handle table");
        Slot& s = slots[id.slot];
        s.object = nullptr;
        ++s.generation;
        free.push_back(id.slot);
    }
};

// Never destroyed: objects held in static storage (prefab templates) may outlive any static table.
HandleTable& table() {
    static auto* t = new HandleTable;
    return *t;
}

}  // namespace

Object::Object() : id_(table().add(this)) {}

Object::~Object() {
    markDestroyed();
}

void Object::markDestroyed() {
    if (!alive_) return;
    alive_ = false;
    table().remove(id_);
}

Object* Object::resolve(ObjectId id) {
    const auto& slots = table().slots;
    if (id.slot == 0 || id.slot >= slots.size()) return nullptr;
    const Slot& s = slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace engine
