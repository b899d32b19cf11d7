/*
 * Hands out slots for instances and takes them back, most recently freed first. Raising the
 * generation at removal keeps handles to the old occupant from matching the next one.
 */
#include "engine/core/handle.h"

namespace eng {

int InstanceRegistry::add(Instance* instance) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[slot].instance = instance;
    instance->slot_ = slot;
    instance->generation_ = slots_[slot].generation;
    instance->registered_ = true;
    return nextInstanceId_++;
}

void InstanceRegistry::remove(Instance* instance) {
    // A second removal would put the slot on the free list twice and give it to two instances.
    if (!instance->registered_) return;
    Slot& s = slots_[instance->slot_];
    s.instance = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // 0 means "no target" in a handle
    free_.push_back(instance->slot_);
    instance->registered_ = false;
}

}  // namespace eng
