#include "platform/ref.h"

namespace engine {

Object::Object() { ObjectTable::instance().add(this); }
Object::~Object() { ObjectTable::instance().remove(this); }

void ObjectTable::add(Object* o) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = uint32_t(entries_.size());
        entries_.push_back({});
    }
    entries_[slot].object = o;
    o->slot_ = slot;
    o->generation_ = entries_[slot].generation;
    ++live_;
}

void ObjectTable::remove(Object* o) {
    Entry& e = entries_[o->slot_];
    e.object = nullptr;
    --live_;
    // A slot whose generation would wrap is retired for good, so no old handle can ever match it.
    if (++e.generation != UINT32_MAX) free_.push_back(o->slot_);
}

} // namespace engine
